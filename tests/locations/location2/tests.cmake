# The house's scene: its clean load, random play, the playthrough of its intro, monster and
# creatures, and the monster taken out of order, each with the save check.
game_location_playthroughs(Location2 SCENE Location_2 MAIN Location2.play OUT_OF_ORDER Location2OutOfOrder.play)
