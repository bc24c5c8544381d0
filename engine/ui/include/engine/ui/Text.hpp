// A UTF-8 label with colour, size and alignment; sprite tags become sprite runs for the renderer.
#pragma once

#include <engine/ui/Graphic.hpp>
#include <engine/ui/TextAnchor.hpp>
#include <engine/ui/TextRun.hpp>

#include <string>
#include <vector>

namespace engine {

class Text final : public Graphic {
public:
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A rim around every glyph, drawn under the text: for labels over the board, whose ground may be as light as
    // the text. Its width is a share of the font size (at least two pixels on the screen); a clear colour draws none.
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;

    const std::string& GetText() const { return _text; }
    // Re-parses the runs only when the text changes.
    void SetText(std::string text);
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool enabled);
    // Without rich text the whole text is one run, tags included.
    const std::vector<TextRun>& Runs() const { return _runs; }

private:
    void Reparse();

    std::string _text;
    std::vector<TextRun> _runs;
    bool _richText = true;
};

} // namespace engine
