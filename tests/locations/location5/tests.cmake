# The mountain's scene: its clean load, the whole playthrough to the outro, its resume from the slot
# that playthrough saves, its refusals and the same goals reached in another order, each with the
# save check.
game_location_playthroughs(Location5 SCENE Location_5 MAIN Location5.play RESUME Location5Resume.play FROM_SLOT 3
                           OUT_OF_ORDER Location5Refusals.play Location5OutOfOrder.play)
