// Either a loaded value or the text of the error that prevented it.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

template <class T> class LoadResult {
public:
    static LoadResult Success(std::shared_ptr<const T> value)
    {
        LoadResult result;
        result._value = std::move(value);
        return result;
    }
    static LoadResult Failure(std::string error)
    {
        LoadResult result;
        result._error = std::move(error);
        return result;
    }

    bool Ok() const { return _value != nullptr; }
    explicit operator bool() const { return Ok(); }
    const std::shared_ptr<const T>& Value() const { return _value; }
    const T* operator->() const { return _value.get(); }
    const T& operator*() const { return *_value; }
    // "file: place: what is wrong"; empty on success.
    const std::string& Error() const { return _error; }

private:
    std::shared_ptr<const T> _value;
    std::string _error;
};

} // namespace engine
