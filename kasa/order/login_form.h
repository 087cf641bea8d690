// Handlers of the login form frm6 and its PIN keypad frm7.
#pragma once

void logstart_MouseDown(int button = 0, int shift = 0, int x = 0, int y = 0);
void logpin_Click(int index);
void keylog_Click(int index);
void logwylog_Click(int index);
void logend_Click(int index = -1);
void logzakoncz_Click(int index = -1);
void logpause_MouseDown(int button = 0, int shift = 0, int x = 0, int y = 0);
