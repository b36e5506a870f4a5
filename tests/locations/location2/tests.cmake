# The house's scene: its clean load, random play, the playthrough as far as the scene is laid out,
# its resume from the slot that playthrough saves in the yard (with the house tried before its
# puzzles), and the monster, the crawl, the yard with the mower and the grandfather's screen taken
# out of order, the mirror wing on its own and a run that loads slot 2 and goes on from there, each
# with the save check.
game_location_playthroughs(Location2 SCENE Location_2 MAIN Location2.play RESUME Location2Resume.play FROM_SLOT 3
                           OUT_OF_ORDER Location2OutOfOrder.play Location2YardOutOfOrder.play
                           Location2GrandpaOutOfOrder.play
                           Location2MirrorWing.play Location2FromSave.play)
