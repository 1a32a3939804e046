// Keeps the game library non-empty while src/ has no sources.
