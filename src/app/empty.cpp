// Keeps hm_game non-empty while the game classes are being written.
