# The forest (its glade so far): the intro, the totem waking the grandmother and the chameleon, and
# the first pickups.
game_location_playthroughs(Location6 SCENE Location_6 MAIN Location6.play
                           WITHOUT_SAVE_CHECK "the intro's checkpoints restore with redrawn intro and walk fields")
