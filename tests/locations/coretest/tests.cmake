# The core test scene's playthrough runs, declared the way every location declares its own.
game_location_playthroughs(CoreTest SCENE CoreTest MAIN CoreTest.play RESUME CoreTestFromSlot.play
                           OUT_OF_ORDER CoreTestRefusal.play)
