# The lab's runs: the whole location, the resume from the slot the main run saves after the control
# panel, and the refusals out of order.
game_location_playthroughs(Location1 SCENE Location_1 MAIN Location1.play RESUME Location1FromSave.play FROM_SLOT 1
                           OUT_OF_ORDER Location1OutOfOrder.play)
