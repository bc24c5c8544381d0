// What a field parser needs while reading one file: the place it is at, errors, and references to check later.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;

class FieldContext {
public:
    struct Reference {
        int id = 0;
        bool component = false;
        // Set for component references: whether the referenced component fits the field.
        std::function<bool(const Component&)> accepts;
        std::string path;
    };

    // Appends ".name" or "[i]" to the place for as long as it lives.
    class Scope {
    public:
        Scope(FieldContext& context, const std::string& segment) : _context(context), _size(context._path.size())
        {
            if (!segment.empty() && segment.front() != '[' && !_context._path.empty()) {
                _context._path += '.';
            }
            _context._path += segment;
        }
        ~Scope() { _context._path.resize(_size); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldContext& _context;
        std::size_t _size;
    };

    static std::string Index(std::size_t index) { return "[" + std::to_string(index) + "]"; }

    const std::string& Path() const { return _path; }
    // Keeps the first error only: later ones are usually its consequences.
    void Fail(const std::string& message)
    {
        if (!_failed) {
            _failed = true;
            _errorPath = _path;
            _error = message;
        }
    }
    bool Failed() const { return _failed; }
    const std::string& ErrorPath() const { return _errorPath; }
    const std::string& Error() const { return _error; }

    void ReferNode(int id) { _references.push_back({id, false, nullptr, _path}); }
    void ReferComponent(int id, std::function<bool(const Component&)> accepts)
    {
        _references.push_back({id, true, std::move(accepts), _path});
    }
    const std::vector<Reference>& References() const { return _references; }

private:
    std::string _path;
    bool _failed = false;
    std::string _errorPath;
    std::string _error;
    std::vector<Reference> _references;
};

} // namespace engine
