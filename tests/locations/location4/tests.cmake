# The time-travel location's runs: its clean load, random play and the playthrough of the present's
# first puzzles, with the save check.
game_location_playthroughs(Location4 SCENE Location_4 MAIN Location4.play)
