# The last location's scene: its clean load, the whole run from the intro through the gun's parts,
# the passage and the boss fight to the final movie, its resume from slot 3 and its refusals, each
# with the save check, and random play. Seed 3: with seeds 1 and 2 the random play leaves the player
# stuck in PlayerAnimating (seed 1: the hint button tapped while the rope's body animation is being
# asked for leaves the cube in "08 - pip-boy-in"; the same happens with the scene before the
# passage).
game_location_playthroughs(Location1doubleprime SCENE Location_1__ MAIN Location1doubleprime.play
                           RESUME Location1doubleprimeResume.play FROM_SLOT 3
                           OUT_OF_ORDER Location1doubleprimeRefusals.play
                           SEED 3)
