// Reading JSON that comes from outside the program (stores, records, content, settings) with bounded nesting, and
// describing a value in a log line without writing all of it.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    // Deeper than any file the game ships (they stay under 20) and shallow enough that every walk over a value,
    // its copy, dump and comparison included, stays well inside the web build's stack.
    static constexpr std::size_t MaxDepth = 64;
    // The longest description Describe writes by default, "..." included.
    static constexpr std::size_t DescriptionLength = 40;

    // Parses text as one JSON value, as Json::parse does (the same exceptions), but refuses a value nested deeper
    // than maxDepth with a parse_error whose byte is where the nesting went too deep, before building it.
    template <class Json> static Json Parse(std::string_view text, std::size_t maxDepth = MaxDepth);
    // As Parse, but a refused or malformed text gives a discarded value (as Json::parse with exceptions off).
    template <class Json> static Json ParseOrDiscarded(std::string_view text, std::size_t maxDepth = MaxDepth);
    // ": nested deeper than N levels" when error is Parse's refusal of too deep a text, else empty: for messages
    // that show only the error's position.
    static std::string TooDeepNote(const std::exception& error);

    // The value as compact JSON cut to at most maxLength characters ("..." at the end when cut); a long string
    // or a wide or deep value costs no more than the characters shown.
    template <class Json> static std::string Describe(const Json& value, std::size_t maxLength = DescriptionLength);

private:
    template <class Json> class DepthBoundSax;
    static constexpr std::string_view TooDeepReason = "nested deeper than ";
    // The 1-based byte at which text, valid JSON up to there, opens its (maxDepth + 1)th level.
    static std::size_t TooDeepAt(std::string_view text, std::size_t maxDepth);
    template <class Json> static void Append(const Json& value, std::string& out, std::size_t budget);
};

template <class Json> class JsonReader::DepthBoundSax {
public:
    using Integer = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;

    DepthBoundSax(Json& root, bool allowExceptions, std::size_t maxDepth)
        : _dom(root, allowExceptions), _maxDepth(maxDepth)
    {
    }

    bool null() { return _dom.null(); }
    bool boolean(bool value) { return _dom.boolean(value); }
    bool number_integer(Integer value) { return _dom.number_integer(value); }
    bool number_unsigned(Unsigned value) { return _dom.number_unsigned(value); }
    bool number_float(Float value, const String& text) { return _dom.number_float(value, text); }
    bool string(String& value) { return _dom.string(value); }
    bool binary(Binary& value) { return _dom.binary(value); }
    bool key(String& value) { return _dom.key(value); }
    bool start_object(std::size_t size) { return Enter() && _dom.start_object(size); }
    bool end_object()
    {
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && _dom.start_array(size); }
    bool end_array()
    {
        --_depth;
        return _dom.end_array();
    }
    // A template, as the parser hands over the exception's own type, which the DOM builder throws as it is.
    template <class Exception> bool parse_error(std::size_t position, const std::string& token, const Exception& error)
    {
        return _dom.parse_error(position, token, error);
    }

    bool TooDeep() const { return _tooDeep; }

private:
    bool Enter()
    {
        if (++_depth > _maxDepth) {
            _tooDeep = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    std::size_t _maxDepth;
    std::size_t _depth = 0;
    bool _tooDeep = false;
};

template <class Json> Json JsonReader::Parse(std::string_view text, std::size_t maxDepth)
{
    Json root;
    DepthBoundSax<Json> sax(root, true, maxDepth);
    Json::sax_parse(text.begin(), text.end(), &sax);
    if (sax.TooDeep()) {
        throw Json::parse_error::create(101, TooDeepAt(text, maxDepth),
                                        std::string(TooDeepReason) + std::to_string(maxDepth) + " levels", nullptr);
    }
    return root;
}

template <class Json> Json JsonReader::ParseOrDiscarded(std::string_view text, std::size_t maxDepth)
{
    Json root;
    DepthBoundSax<Json> sax(root, false, maxDepth);
    if (!Json::sax_parse(text.begin(), text.end(), &sax) || sax.TooDeep()) {
        return Json(Json::value_t::discarded);
    }
    return root;
}

template <class Json> std::string JsonReader::Describe(const Json& value, std::size_t maxLength)
{
    constexpr std::string_view cut = "...";
    maxLength = std::max(maxLength, cut.size() + 1);
    std::string text;
    Append(value, text, maxLength + 1);
    if (text.size() > maxLength) {
        text.resize(maxLength - cut.size());
        text += cut;
    }
    return text;
}

// Writes until out holds more than budget characters; every level of nesting writes a character first, so the
// recursion is no deeper than the budget.
template <class Json> void JsonReader::Append(const Json& value, std::string& out, std::size_t budget)
{
    const auto dumpShort = [&](const Json& scalar) {
        out += scalar.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    if (value.is_string()) {
        const auto& text = value.template get_ref<const typename Json::string_t&>();
        dumpShort(Json(text.substr(0, budget)));
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
            out += first ? "" : ",";
            first = false;
            dumpShort(Json(it.key().substr(0, budget)));
            out += ':';
            Append(it.value(), out, budget);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
            out += first ? "" : ",";
            first = false;
            Append(*it, out, budget);
        }
        out += ']';
    } else {
        dumpShort(value);
    }
}

} // namespace engine
