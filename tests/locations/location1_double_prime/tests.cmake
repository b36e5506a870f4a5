# The last location's scene: its clean load, the whole run from the intro through the gun's parts,
# the passage and the boss fight to the final movie, its resume from slot 3 and its refusals, each
# with the save check, and random play.
game_location_playthroughs(Location1doubleprime SCENE Location_1__ MAIN Location1doubleprime.play
                           RESUME Location1doubleprimeResume.play FROM_SLOT 3
                           OUT_OF_ORDER Location1doubleprimeRefusals.play)
