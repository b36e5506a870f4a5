# The mountain's scene: its clean load and the playthrough of its first screen, with the save check.
game_location_playthroughs(Location5 SCENE Location_5 MAIN Location5.play)
