# The fair's runs: the whole location from the intro to the transition, saving slot 3 after two
# tents; the resume from that slot; the run that saves after two tents on its own; and the taps
# out of order.
game_location_playthroughs(Location7 SCENE Location_7 MAIN Location7.play RESUME Location7Resume.play FROM_SLOT 3
                           OUT_OF_ORDER Location7SaveLoad.play Location7OutOfOrder.play)
