# The fair's runs: the whole location from the intro to the transition.
game_location_playthroughs(Location7 SCENE Location_7 MAIN Location7.play
                           WITHOUT_SAVE_CHECK "intro checkpoints replay the intro; time stamps are redrawn at start")
