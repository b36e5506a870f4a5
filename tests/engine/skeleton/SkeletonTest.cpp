/*
 * Checks how a posed skeleton built from the example rig answers calls that name its slots, skins
 * and bones, and how the setup pose undoes what code or an animation has changed. The fixture
 * makes a fresh skeleton and animation state for each test. Where an animation is needed, the test
 * sets it on track 0 and Step advances the state before applying it to the skeleton. World
 * positions are read only after an explicit UpdateWorldTransform once a bone or scale has been
 * changed by hand.
 */
#include <gtest/gtest.h>

#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace engine;

namespace
{

class SkeletonTest : public skeleton_tests::AnimationFixture
{
};

TEST_F(SkeletonTest, AttachmentsAreSetAndEmptiedBySlotAndAttachmentName)
{
    Skeleton& s = *skeleton;
    EXPECT_EQ(s.FindSlot("hand")->AttachmentName(), "hand");
    EXPECT_EQ(s.FindSlot("item")->GetAttachment(), nullptr);

    // An attachment whose name differs from its slot's.
    EXPECT_TRUE(s.SetAttachment("item", "truba"));
    EXPECT_EQ(s.FindSlot("item")->AttachmentName(), "truba");
    EXPECT_EQ(s.GetAttachment("item", "stone")->kind, "box");
    EXPECT_TRUE(s.SetAttachment("item", ""));
    EXPECT_EQ(s.FindSlot("item")->GetAttachment(), nullptr);

    // A failed call returns false and logs the slot or attachment it could not find, so a caller
    // that ignores the result still leaves a trace.
    EXPECT_FALSE(s.SetAttachment("item", "glove")) << "glove belongs to the hand slot";
    EXPECT_FALSE(s.SetAttachment("pocket", "truba"));
    EXPECT_EQ(s.GetAttachment("item", "glove"), nullptr);
    EXPECT_TRUE(Logs().ContainsSubstring("slot 'item' has no attachment 'glove'"));
    EXPECT_TRUE(Logs().ContainsSubstring("no slot 'pocket'"));

    // Animations key attachments too; the setup pose puts them back.
    state->SetAnimation(0, "action", false);
    Step(0.25f);
    EXPECT_EQ(s.FindSlot("hand")->AttachmentName(), "glove");
    s.SetSlotsToSetupPose();
    EXPECT_EQ(s.FindSlot("hand")->AttachmentName(), "hand");
}

TEST_F(SkeletonTest, SkinsSwitchByNameAndTheSetupPoseShowsTheSkinsAttachments)
{
    Skeleton& s = *skeleton;
    EXPECT_EQ(s.GetSkin()->Name(), "default");
    EXPECT_EQ(s.FindSlot("lid")->GetAttachment(), nullptr) << "only the skins have the lid";
    EXPECT_TRUE(s.SetSkin("Opened"));
    EXPECT_EQ(s.GetSkin()->Name(), "Opened");
    ASSERT_NE(s.FindSlot("lid")->GetAttachment(), nullptr);
    EXPECT_EQ(s.FindSlot("lid")->GetAttachment()->image, "lid_open");
    // Clearing the slot first shows that the setup pose looks the lid up in the current skin, not
    // just that SetSkin left it showing.
    s.SetAttachment("lid", "");
    s.SetSlotsToSetupPose();
    ASSERT_NE(s.FindSlot("lid")->GetAttachment(), nullptr);
    EXPECT_EQ(s.FindSlot("lid")->GetAttachment()->image, "lid_open");
    EXPECT_NE(s.FindSlot("body")->GetAttachment(), nullptr) << "the default skin still serves the rest";

    EXPECT_TRUE(s.SetSkin("Closed"));
    EXPECT_EQ(s.FindSlot("lid")->GetAttachment()->image, "lid_closed") << "a shown skin attachment follows the skin";
    // An unknown skin name leaves the current skin in place.
    EXPECT_FALSE(s.SetSkin("Red"));
    EXPECT_EQ(s.GetSkin()->Name(), "Closed");
    EXPECT_TRUE(Logs().ContainsSubstring("no skin 'Red'"));
}

TEST_F(SkeletonTest, SlotColoursAlphaAndTintAreSetByName)
{
    Skeleton& s = *skeleton;
    EXPECT_TRUE(s.SetSlotAlpha("body", 0.25f));
    EXPECT_FLOAT_EQ(s.FindSlot("body")->color.a, 0.25f);
    EXPECT_FLOAT_EQ(s.FindSlot("body")->color.r, 1.0f);
    // SetSlotColor replaces all four channels, so the present alpha of 0.25 has to be read back
    // and passed in for it to survive.
    Color keepAlpha{0.1f, 0.2f, 0.3f, s.FindSlot("body")->color.a};
    EXPECT_TRUE(s.SetSlotColor("body", keepAlpha));
    EXPECT_FLOAT_EQ(s.FindSlot("body")->color.g, 0.2f);
    EXPECT_FLOAT_EQ(s.FindSlot("body")->color.a, 0.25f);
    EXPECT_FALSE(s.SetSlotAlpha("wing_1", 0.0f));
    s.color = Color{0.5f, 0.5f, 0.5f, 1.0f};

    // A keyed colour moves between keys; the setup pose restores the data's colour.
    state->SetAnimation(0, "GRAB_in", false);
    Step(0.2f);
    EXPECT_NEAR(s.FindSlot("lid")->color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(s.FindSlot("lid")->color.b, 0.5f, 1e-5f);
    s.SetSlotsToSetupPose();
    // The lid's own setup alpha is 0.5, while the body returns from 0.25 to 1, so the reset is per
    // slot and not to plain white.
    EXPECT_FLOAT_EQ(s.FindSlot("lid")->color.a, 0.5f);
    EXPECT_FLOAT_EQ(s.FindSlot("body")->color.a, 1.0f);
    EXPECT_FLOAT_EQ(s.color.r, 0.5f) << "the tint is the skeleton's, not a slot's";
}

TEST_F(SkeletonTest, BonesHaveWorldTransformsFromTheirParents)
{
    Skeleton& s = *skeleton;
    Bone* grab = s.FindBone("GRAB_THING");
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(s.FindBone("nothing"), nullptr);
    // body at (0, 1); arm at (0.5, 0.5) from it, turned 90 degrees; the grab point 0.5 along the arm.
    EXPECT_NEAR(grab->WorldX(), 0.5f, 1e-5f);
    EXPECT_NEAR(grab->WorldY(), 2.0f, 1e-5f);
    EXPECT_NEAR(grab->WorldRotationX(), 90.0f, 1e-4f);

    // A code-set bone value counts after the next world update; flipping the skeleton mirrors x.
    s.FindBone("arm")->rotation = 0.0f;
    s.scaleX = -1.0f;
    s.UpdateWorldTransform();
    // With the arm unturned the grab point is at x 0 + 0.5 + 0.5 = 1, mirrored to -1, and at y 1 +
    // 0.5 = 1.5.
    EXPECT_NEAR(grab->WorldX(), -1.0f, 1e-5f);
    EXPECT_NEAR(grab->WorldY(), 1.5f, 1e-5f);
    // The round trip is done while x is mirrored, so the inverse must also hold for a negative
    // scale.
    Vector2 back = grab->WorldToLocal(grab->LocalToWorld({0.25f, 0.1f}));
    EXPECT_NEAR(back.x, 0.25f, 1e-5f);
    EXPECT_NEAR(back.y, 0.1f, 1e-5f);

    s.SetToSetupPose();
    s.scaleX = 1.0f;
    s.UpdateWorldTransform();
    EXPECT_NEAR(grab->WorldX(), 0.5f, 1e-5f);
}

} // namespace
