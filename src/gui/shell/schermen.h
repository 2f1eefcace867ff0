#pragma once

// Tells the main window how each screen of the program is made.
void RegistreerSchermen();
