# The mountain's scene: its clean load, the playthrough of its first screen and its refusals, each
# with the save check.
game_location_playthroughs(Location5 SCENE Location_5 MAIN Location5.play OUT_OF_ORDER Location5Refusals.play)
