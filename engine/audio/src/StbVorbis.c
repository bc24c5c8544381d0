// The one translation unit that holds the stb_vorbis decoder; OggDecoder.cpp sees only its declarations.
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
