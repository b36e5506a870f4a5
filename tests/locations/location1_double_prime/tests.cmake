# The last location's scene: its clean load, the playthrough of its opening and its resume from
# slot 3 with the save check, and random play.
game_location_playthroughs(Location1doubleprime SCENE Location_1__ MAIN Location1doubleprime.play
                           RESUME Location1doubleprimeResume.play FROM_SLOT 3)
