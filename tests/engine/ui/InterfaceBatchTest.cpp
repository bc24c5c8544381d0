// The batch's drawing order over several root canvases, and a warm rebuild without heap allocations.
#include "AllocationCounter.hpp"
#include "UiFixture.hpp"

#include <engine/render/FrameSignature.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One full-screen quad per canvas, told apart by its red channel.
std::vector<float> QuadReds(const engine::InterfaceBatch& batch)
{
    std::vector<float> reds;
    const auto& vertices = batch.Vertices();
    for (std::size_t i = 0; i + 5 < vertices.size(); i += 6) {
        reds.push_back(vertices[i].color.r);
    }
    return reds;
}

TEST(InterfaceBatch, CanvasesDrawLowestOrderFirstAndKeepCreationOrderOnTiesWithoutAllocatingWhenWarm)
{
    gs::test::UiFixture f;
    f.canvasNode->SetActive(false);
    // Creation order and sorting order disagree; the two order-0 canvases must keep their creation order.
    const struct {
        int order;
        float red;
    } canvases[] = {{5, 0.5f}, {0, 0.1f}, {-2, 0.0f}, {0, 0.2f}, {3, 0.3f}};
    for (const auto& canvas : canvases) {
        engine::Node* node = f.MakeCanvas("C", canvas.order);
        f.MakeFull("Quad", node)->AddComponent<engine::Image>()->color = {canvas.red, 0.0f, 0.0f, 1.0f};
    }
    engine::GlyphAtlas atlas;
    engine::InterfaceBatch batch(atlas);
    batch.Build();
    EXPECT_EQ(QuadReds(batch), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.5f}));

    gs::test::AllocationCounter counter;
    batch.Build();
    EXPECT_EQ(counter.Count(), 0U);
    EXPECT_EQ(QuadReds(batch).size(), 5U);
}

// The fingerprint a frame is drawn by: the same interface rebuilt gives the same one, any visible change another.
TEST(InterfaceBatch, ItsSignatureChangesWithWhatItDrawsAndOnlyThen)
{
    gs::test::UiFixture f;
    engine::Node* node = f.MakeRect("Quad", f.canvasNode, {100.0f, 100.0f}, {50.0f, 50.0f});
    auto* image = node->AddComponent<engine::Image>();
    engine::GlyphAtlas atlas;
    engine::InterfaceBatch batch(atlas);
    const auto signature = [&] {
        batch.Build();
        engine::FrameSignature s;
        batch.AddTo(s);
        return s.Value();
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"recoloured",
         [&] {
             image->color = {0.5f, 0.5f, 0.5f, 1.0f};
         }},
        {"faded", [&] { image->color.a = 0.25f; }},
        {"moved",
         [&] {
             auto* rect = node->GetComponent<engine::RectTransform>();
             rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(1.0f, 0.0f));
         }},
        {"hidden", [&] { image->SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        const auto before = signature();
        EXPECT_EQ(signature(), before) << "rebuilt unchanged before " << c.what;
        c.change();
        EXPECT_NE(signature(), before) << c.what;
    }
}

} // namespace
