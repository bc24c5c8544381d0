#include "engine/core/Object.hpp"
