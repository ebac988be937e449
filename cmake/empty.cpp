// Placeholder so the game library exists before its first source.
