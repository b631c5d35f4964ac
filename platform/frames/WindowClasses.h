#pragma once

// The window classes above the core. The core knows only its default class; every program
// registers the rest once at start-up, before its first window: CWinApp does it when the
// application object is made, and every test program does it before its first test.
// Registering again changes nothing.
void RegisterWindowClasses();

// Frames, the MDI client and the control bars.
void RegisterFrameClasses();
