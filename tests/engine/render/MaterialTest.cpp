/*
 * Checks how a material is read from JSON: its fields, its defaults and the error for each kind of
 * bad input. Material::FromJsonText takes raw text, and on failure logs one error and returns
 * null; Material::Parse takes JSON that is already parsed and returns the error in its result
 * without logging. LogCapture shows that difference, so it has to exist before the call under
 * test.
 */
#include "LogCapture.hpp"

#include <engine/render/Material.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::Material;

TEST(Material, ReadsEveryField)
{
    const auto material = Material::FromJsonText(
        R"({"name": "Pillar", "shader": "transparent", "color": "#FF800040", "texture": "Img/glass.png"})",
        "Pillar.mat");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "Pillar");
    EXPECT_EQ(material->shader, engine::ShaderKind::Transparent);
    // Each pair of hex digits is divided by 255: 80 is 128 for green, and the fourth pair, 40, is
    // 64 for alpha.
    EXPECT_NEAR(material->color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(material->color.a, 64.0f / 255.0f, 1e-6f);
    EXPECT_EQ(material->texture, "Img/glass.png");

    const auto plain = Material::FromJsonText(R"({"color": [0.5, 0.25, 1]})", "Plain.mat");
    ASSERT_NE(plain, nullptr);
    // Without a shader field the material is lit, and a colour of three numbers gets alpha 1.
    EXPECT_EQ(plain->shader, engine::ShaderKind::Lit);
    EXPECT_EQ(plain->color, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
}

TEST(Material, BadInputIsAnErrorNamingTheFileAndField)
{
    struct Case {
        const char* text;
        const char* line;
    };
    // The part after the file name is the path of the field, with "/" for the document itself.
    // "#12345" has the wrong number of digits, "#GG0000" the right number but not hex ones. A
    // misspelt field is refused, not ignored.
    const Case cases[] = {
        {"{", "Material Bad.mat: /: not valid JSON"},
        {"[1]", "Material Bad.mat: /: expected an object"},
        {R"({"shader": "glow"})", "Material Bad.mat: /shader: expected \"lit\", \"unlit\" or \"transparent\""},
        {R"({"color": "#12345"})", "Material Bad.mat: /color: expected [r, g, b(, a)] numbers or \"#RRGGBB(AA)\""},
        {R"({"color": "#GG0000"})", "Material Bad.mat: /color: expected [r, g, b(, a)] numbers or \"#RRGGBB(AA)\""},
        {R"({"color": [1, "x", 0]})", "Material Bad.mat: /color: expected [r, g, b(, a)] numbers or \"#RRGGBB(AA)\""},
        {R"({"name": 3})", "Material Bad.mat: /name: expected a string"},
        {R"({"colour": [1, 0, 0]})", "Material Bad.mat: /colour: unknown field"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line covers this case alone.
        gs::test::LogCapture log;
        EXPECT_EQ(Material::FromJsonText(c.text, "Bad.mat"), nullptr) << c.text;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.Lines()[0], (gs::test::CapturedLine{engine::LogLevel::Error, c.line}));
    }
}

TEST(Material, ParseNamesTheFieldApartAndLogsNothing)
{
    gs::test::LogCapture log;
    const auto refused = Material::Parse(nlohmann::json::parse(R"({"shader": "lit", "name": 3})"), "Bad.mat");
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Problem(), (engine::LoadError{"Bad.mat", "/name", "expected a string"}));
    const auto read = Material::Parse(nlohmann::json::parse(R"({"shader": "unlit"})"));
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read->shader, engine::ShaderKind::Unlit);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
