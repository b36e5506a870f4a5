# The house's scene: its clean load, random play, and the playthrough of its intro and monster, with
# the save check.
game_location_playthroughs(Location2 SCENE Location_2 MAIN Location2.play)
