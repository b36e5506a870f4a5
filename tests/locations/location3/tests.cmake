# The market (its first screen so far): the arrival and the hand-over after the intro.
game_location_playthroughs(Location3 SCENE Location_3 MAIN Location3.play
                           WITHOUT_SAVE_CHECK "the arrival autosave restores with the trader started and redrawn states")
