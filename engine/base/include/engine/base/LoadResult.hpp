// The one result of every data path (templates and scenes, the catalog, the configuration, the player's store):
// either the loaded value, or the error that prevented it, naming the file and the field. A value may also come with
// problems it was loaded past (a field refused and left at its default). Wiring faults stay exceptions.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct LoadError {
    std::string file;
    // Where in the file ("assets[3]", "Players[2].Price"); empty when the file as a whole is wrong.
    std::string field;
    std::string message;

    // "file: field: message", without the parts that are empty.
    std::string Text() const;
    bool operator==(const LoadError&) const = default;
};

template <class T> class LoadResult {
public:
    static LoadResult Success(std::shared_ptr<T> value, std::vector<LoadError> problems = {})
    {
        LoadResult result;
        result._value = std::move(value);
        result._problems = std::move(problems);
        return result;
    }
    static LoadResult Failure(LoadError error)
    {
        LoadResult result;
        result._text = error.Text();
        result._error = std::move(error);
        return result;
    }

    bool Ok() const { return _value != nullptr; }
    explicit operator bool() const { return Ok(); }
    const std::shared_ptr<T>& Value() const { return _value; }
    T* operator->() const { return _value.get(); }
    T& operator*() const { return *_value; }
    // "file: place: what is wrong"; empty on success.
    const std::string& Error() const { return _text; }
    // The same error by its parts.
    const LoadError& Problem() const { return _error; }
    // What a successful load went past; each was logged when it was found.
    const std::vector<LoadError>& Problems() const { return _problems; }

private:
    std::shared_ptr<T> _value;
    LoadError _error;
    std::string _text;
    std::vector<LoadError> _problems;
};

} // namespace engine
