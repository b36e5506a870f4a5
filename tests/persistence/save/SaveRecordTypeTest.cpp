// A record type is one TypeInfo for the whole program, whichever source file names it: the decoder
// creates records through the class registry (in the file that defines them) and checks them against
// the type its caller asked for. Optimised builds inline the look-up into every file, so a type
// descriptor of file-local linkage would make every snapshot undecodable there.

#include <gtest/gtest.h>

#include "tests/persistence/save/SaveRecordStandIns.h"

namespace
{

TEST(SaveRecordType, TheTypeOfARecordIsTheSameInEverySourceFile)
{
    // Asked for directly, not through TypeOf, so that this file's own descriptor is the one compared.
    const engine::TypeInfo& here = engine::TypeOfImpl<std::shared_ptr<save_test::SaveGame>>::Get();
    EXPECT_EQ(save_test::SaveGame::StaticClass().CreateRecord().Type(), &here);
    const engine::TypeInfo& sprite = engine::TypeOfImpl<std::shared_ptr<engine::Sprite>>::Get();
    EXPECT_EQ(save_test::InventoryObject::StaticClass().FindField("Sprite")->type, &sprite);
}

} // namespace
