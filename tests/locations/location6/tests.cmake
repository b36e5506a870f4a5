# The forest from its intro to the dragon's flight, with a resume from the slot saved after the
# chameleon's wings, a run that tries the glade's and the forest path's steps out of order, and one
# for the masks and the fog.
game_location_playthroughs(Location6 SCENE Location_6 MAIN Location6.play RESUME Location6Resume.play FROM_SLOT 3
                           OUT_OF_ORDER Location6OutOfOrder.play Location6Masks.play)
