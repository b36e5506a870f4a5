# The market with its theatre, the samurai's screen, the guarded passage and the dryer: the whole run
# from the arrival to the outro; the resume from the slot saved with the cage open; the refusals.
game_location_playthroughs(Location3 SCENE Location_3 MAIN Location3.play RESUME Location3Resume.play FROM_SLOT 3
                           OUT_OF_ORDER Location3OutOfOrder.play)
