// Placeholder for the SDL2 back end.
