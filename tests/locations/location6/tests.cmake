# The forest (its glade so far): the clean load and random play; its playthrough is still to come.
game_location_playthroughs(Location6 SCENE Location_6)
