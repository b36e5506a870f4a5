# The time-travel location's runs: its clean load, random play, the whole run from the arrival to the
# bloodworm's ride (saving slot 3 with two pirates aboard), the resume from that slot to the same
# exit and the out-of-order run, all with the save check.
game_location_playthroughs(Location4 SCENE Location_4 MAIN Location4.play RESUME Location4Resume.play FROM_SLOT 3
                           OUT_OF_ORDER Location4OutOfOrder.play)
