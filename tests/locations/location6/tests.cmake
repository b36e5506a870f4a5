# The forest: the intro, the goals, the dragonfly bridge, the chameleon's growth and wings, with a
# resume from the slot saved after the wings and a run that tries the steps out of order.
game_location_playthroughs(Location6 SCENE Location_6 MAIN Location6.play RESUME Location6Resume.play FROM_SLOT 3
                           OUT_OF_ORDER Location6OutOfOrder.play)
