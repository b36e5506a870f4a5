# The second visit to the first location: its clean load, the playthrough from the arrival (which
# ends saving slot 3), the resume from that slot and the refusals, each with the save check.
game_location_playthroughs(Location1Prime SCENE Location_1_ MAIN Location1Prime.play
                           RESUME Location1PrimeResume.play FROM_SLOT 3
                           OUT_OF_ORDER Location1PrimeRefusals.play)
