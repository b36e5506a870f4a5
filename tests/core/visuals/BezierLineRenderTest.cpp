/*
 * Checks how a spline is turned into a drawn line: sample points along the curve, mesh strips
 * through them, caps at the ends and at free joints, and material copies whose textures move.
 * NewLine puts a spline and its renderer on one object. Strips, caps and material copies are read
 * after the engine has been stepped, while the sampling is a static function that can be called
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/movement/BezierSpline.h"
#include "core/visuals/BezierLineRender.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace
{

class BezierLineRenderTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string content = testing_support::TempDir("content");
        // The template that NewLine names as "Lines/End"; the caps are made from it.
        testing_support::WriteFile(content + "/templates/Lines/End.json", R"({"name": "LineEnd"})");
        UseContent(content);
        E().Scenes().CreateScene("Lines");
    }
    // A line object; the spline's segments go through `joints` (straight, thirds as handles).
    BezierLineRender* NewLine(const std::vector<Vector3>& joints, const std::vector<BezierControlPointMode>& modes,
                              bool loop = false)
    {
        GameObject* o = GameObject::Create("Rope");
        auto* spline = o->AddComponent<BezierSpline>();
        // The first joint goes in once and each further joint adds two handles and itself, so four
        // joints give 1 + 3 × 3 = 10 points.
        std::vector<Vector3> pts{joints[0]};
        for (size_t i = 1; i < joints.size(); ++i)
        {
            Vector3 a = joints[i - 1], b = joints[i];
            // Handles at one and two thirds keep the curve straight and evenly paced: from x = 0
            // to 0.3 the points lie at 0, 0.1, 0.2 and 0.3.
            pts.push_back(a + (b - a) * (1.0f / 3.0f));
            pts.push_back(a + (b - a) * (2.0f / 3.0f));
            pts.push_back(b);
        }
        spline->points = engine::Array<Vector3>::New(pts.size());
        for (size_t i = 0; i < pts.size(); ++i)
            spline->points[i] = pts[i];
        spline->modes = engine::Array<BezierControlPointMode>::New(modes.size());
        for (size_t i = 0; i < modes.size(); ++i)
            spline->modes[i] = modes[i];
        spline->SetLoop(loop);
        auto* line = o->AddComponent<BezierLineRender>();
        line->LineEndPrefab = "Lines/End";
        return line;
    }
    static std::shared_ptr<engine::Mesh> MeshOf(const engine::Handle<GameObject>& strip)
    {
        return strip->GetComponent<engine::MeshFilter>()->sharedMesh();
    }
};

using Mode = BezierControlPointMode;

TEST_F(BezierLineRenderTest, ASplineShorterThanTheSampleStepIsOneStripOfFourVertices)
{
    BezierLineRender* line = NewLine({{0, 0, 0}, {0.3f, 0, 0}}, {Mode::Free, Mode::Free});
    E().Step();
    ASSERT_EQ(line->Strips().size(), 1u);
    auto mesh = MeshOf(line->Strips()[0]);
    // Two samples with a left and a right corner each give four vertices, joined by two triangles
    // with six indices.
    EXPECT_EQ(mesh->vertices().size(), 4u);
    EXPECT_EQ(mesh->triangles().size(), 6u);
    EXPECT_EQ(line->Strips()[0]->Name(), "PolygonLine");
    EXPECT_EQ(line->Strips()[0]->GetTransform()->parent(), nullptr) << "at the top of the scene";
    // Strip vertices are in the strip's own space, so the corner is taken to world space before
    // its position is compared.
    Vector3 corner = line->Strips()[0]->GetTransform()->TransformPoint(mesh->vertices()[0]);
    EXPECT_NEAR(corner.y, -0.1f, 1e-5f) << "the strip's rotation lays it back into the x-y plane";
    EXPECT_NEAR(corner.z, 0.0f, 1e-5f);

    ASSERT_EQ(line->Caps().size(), 2u);
    EXPECT_NEAR(line->Caps()[0]->GetTransform()->position().x, -0.1f, 1e-5f) << "0.1 beyond the first sample";
    EXPECT_NEAR(line->Caps()[1]->GetTransform()->position().x, 0.4f, 1e-5f);
    // Caps hang below the line object and move with it, whereas the strips have no parent.
    EXPECT_EQ(line->Caps()[0]->GetTransform()->parent(), line->GetTransform());
}

TEST_F(BezierLineRenderTest, SamplesLieAtMostTheStepApartFromEndToEnd)
{
    BezierLineRender* line = NewLine({{0, 0, 0}, {3, 1, 0}}, {Mode::Free, Mode::Free});
    std::vector<Vector2> s = BezierLineRender::SamplePoints(*line->GetComponent<BezierSpline>());
    // The line is √10, about 3.16, long, so gaps below 0.35 need at least ten samples.
    ASSERT_GT(s.size(), 9u);
    EXPECT_EQ(s.front(), (Vector2{0, 0}));
    EXPECT_NEAR(s.back().x, 3.0f, 1e-5f);
    for (size_t i = 1; i < s.size(); ++i)
        EXPECT_LT(Vector2::Distance(s[i], s[i - 1]), 0.35f) << i;
}

TEST_F(BezierLineRenderTest, CapsAndStripsFollowTheLoopFlagAndTheFreeJoints)
{
    struct Case
    {
        const char* what;
        std::vector<Mode> modes;
        bool loop;
        size_t caps, strips;
    };
    const std::vector<Vector3> square{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // An open line has two end caps, and each free inner joint adds one cap and one strip: two
    // free joints give 4 and 3. Free modes at the outer ends add nothing, as the first case shows.
    // A smooth loop needs a single cap where it closes.
    const Case cases[] = {
        {"open, smooth joints", {Mode::Free, Mode::Aligned, Mode::Mirrored, Mode::Free}, false, 2, 1},
        {"open, one free joint", {Mode::Free, Mode::Free, Mode::Aligned, Mode::Free}, false, 3, 2},
        {"open, two free joints", {Mode::Aligned, Mode::Free, Mode::Free, Mode::Aligned}, false, 4, 3},
        {"looped, smooth joints", {Mode::Aligned, Mode::Aligned, Mode::Aligned, Mode::Aligned}, true, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Vector3> joints = square;
        // Repeating the first corner adds the fourth side, which brings the line back to where it
        // began.
        if (c.loop)
            joints.push_back(square[0]);
        BezierLineRender* line = NewLine(joints, c.modes, c.loop);
        E().Step();
        EXPECT_EQ(line->Caps().size(), c.caps);
        EXPECT_EQ(line->Strips().size(), c.strips);
        if (c.modes[1] == Mode::Free)
        {
            // The split strips meet exactly at the joint, where a cap sits too.
            auto first = MeshOf(line->Strips()[0]);
            // The last two vertices are the two sides of the strip's end, so half their sum is the
            // centre of the line there. They are in the strip's own space, where the width doesn't
            // lie along y, hence the check on z.
            Vector3 end = (first->vertices().end() - 1)->operator+(*(first->vertices().end() - 2)) * 0.5f;
            EXPECT_NEAR(end.x, 2.0f, 1e-4f);
            EXPECT_NEAR(end.z, 0.0f, 1e-4f);
            // The end caps take the first two places, so the cap of the first free joint has index
            // 2.
            EXPECT_EQ(line->Caps()[2]->GetTransform()->position(), (Vector3{2, 0, 0}));
        }
    }
}

TEST_F(BezierLineRenderTest, OnlyTheTextureOffsetsOfItsOwnMaterialCopiesMove)
{
    auto shader = std::make_shared<engine::Shader>("Rope");
    BezierLineRender* line = NewLine({{0, 0, 0}, {1, 0, 0}}, {Mode::Free, Mode::Free});
    // Three materials, because each place in the array gets a different texture movement.
    line->Materials = engine::Array<std::shared_ptr<engine::Material>>::Of(
        {engine::Material::Create(shader, "A"), engine::Material::Create(shader, "B"), engine::Material::Create(shader, "C")});
    E().Step(30);
    const auto& own = line->OwnMaterials();
    ASSERT_EQ(own.size(), 3u);
    // The line works on copies, so the assigned materials, which other lines could share, keep
    // their offsets.
    EXPECT_NE(own[0], line->Materials[0]);
    EXPECT_EQ(line->Materials[2]->mainTextureOffset(), (Vector2{0, 0}));
    float now = engine::Time::time();
    // The first two offsets follow the absolute game time and swing between -1 and 1, the second
    // with its phase shifted by 2.
    EXPECT_NEAR(own[0]->mainTextureOffset().x, std::sin(0.5f * now), 1e-5f);
    EXPECT_NEAR(own[1]->mainTextureOffset().x, std::sin(2.0f + 0.5f * now), 1e-5f);
    // The third adds up frame times instead: 30 frames of 1/60 s give 0.5.
    EXPECT_NEAR(own[2]->mainTextureOffset().x, 30.0f / 60.0f, 1e-4f) << "scrolls by the frame time";
    // The strip has to draw with the copies, or the moving offsets would never be seen.
    EXPECT_EQ(line->Strips()[0]->GetComponent<engine::MeshRenderer>()->sharedMaterials(), own);
}

} // namespace
