/*
 * Checks emission, aging, seeding and prewarming of particle systems. Each test gets an emptied
 * system from Make(), sets only the properties it needs, then emits or plays and compares counts
 * and particle data. Make() turns timed emission off, so particles come from Emit() unless a test
 * sets a rate again.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class ParticleSystemTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Particles");
    }
    ParticleSystem* Make(const char* name, uint32_t seed)
    {
        auto* p = GameObject::Create(name)->AddComponent<ParticleSystem>();
        // Stopped and emptied before seeding, so nothing emitted earlier can disturb the counts or
        // the random sequence that the tests rely on.
        p->Stop();
        p->Clear();
        p->SetRandomSeed(seed);
        p->SetRateOverTime(0);
        return p;
    }
};

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadChangedAndWrittenBack)
{
    ParticleSystem* p = Make("Smoke", 7);
    p->Play();
    p->Emit(5);
    std::vector<Particle> parts;
    ASSERT_EQ(p->GetParticles(parts), 5);
    for (size_t i = 0; i < parts.size(); ++i)
    {
        // The x position records the index, which shows later which particles survived.
        parts[i].position = {static_cast<float>(i), 0, 0};
        parts[i].velocity = {0, 60, 0};
        parts[i].startSize3D = {2, 3, 1};
    }
    parts[1].remainingLifetime = 0; // dies at the next step
    parts[3].remainingLifetime = -1;
    p->SetParticles(parts, 5);

    p->Step(1.0f / 60.0f);
    std::vector<Particle> after;
    // Indices 1 and 3 are gone, leaving 0, 2 and 4 in order, so after[1] is the old particle 2. A
    // speed of 60 over 1/60 second moves each survivor up by 1.
    ASSERT_EQ(p->GetParticles(after), 3);
    EXPECT_NEAR(after[0].position.y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(after[1].position.x, 2.0f);
    EXPECT_EQ(after[2].startSize3D, (Vector3{2, 3, 1}));
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    ParticleSystem* a = Make("A", 42);
    ParticleSystem* b = Make("B", 42);
    // All of A is emitted before B, so a random generator shared between the systems would make
    // the two differ.
    a->Emit(3);
    b->Emit(3);
    std::vector<Particle> pa, pb;
    a->GetParticles(pa);
    b->GetParticles(pb);
    ASSERT_EQ(pa.size(), 3u);
    for (size_t i = 0; i < pa.size(); ++i)
    {
        EXPECT_EQ(pa[i].position, pb[i].position);
        EXPECT_EQ(pa[i].randomSeed, pb[i].randomSeed);
    }
}

TEST_F(ParticleSystemTest, AOneShotStopsPlayingOnceItsLastParticleDied)
{
    ParticleSystem* p = Make("Puff", 1);
    p->SetLoop(false);
    p->SetDuration(0.5f);
    p->SetStartLifetime(1.0f);
    p->SetRateOverTime(20);
    p->Play();
    // 0.6 seconds is past the 0.5 second emission but within the 1 second lifetime, so particles
    // remain. After 1.8 seconds even the last one, born by 0.5 and dead by 1.5, is gone.
    E().AdvanceTime(0.6);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    EXPECT_GT(p->particleCount(), 0);
    E().AdvanceTime(1.2);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, PrewarmedLoopStartsFull)
{
    ParticleSystem* p = Make("Fireflies", 3);
    p->SetPrewarm(true);
    p->SetDuration(2.0f);
    p->SetStartLifetime(5.0f);
    p->SetRateOverTime(10);
    p->Play();
    // One cycle is simulated ahead: 10 per second for 2 seconds gives about 20, none of them older
    // than the 5 second lifetime. The clock still reads 0.
    EXPECT_NEAR(p->particleCount(), 20, 1);
    EXPECT_FLOAT_EQ(p->time(), 0.0f);
}

} // namespace
