/*
 * Keeps a text's source string and its parsed runs in step: changing the string or the rich-text
 * flag rebuilds the runs, and setting an equal value does nothing.
 */
#include <engine/ui/Text.hpp>

#include <engine/ui/RichText.hpp>

#include <utility>

namespace engine {

void Text::SetText(std::string text)
{
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Reparse();
}

void Text::SetRichTextEnabled(bool enabled)
{
    if (enabled != _richText) {
        _richText = enabled;
        Reparse();
    }
}

void Text::Reparse()
{
    _runs.clear();
    if (_richText) {
        RichText::Parse(_text, _runs);
    } else if (!_text.empty()) {
        _runs.push_back(TextRun{TextRun::Kind::Text, _text, {}, 0});
    }
}

} // namespace engine
