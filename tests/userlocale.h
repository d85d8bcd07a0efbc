#pragma once

// Makes the named locale (such as "de_DE.UTF-8") the user's for the number
// format, the way the user would: the environment on Linux, the regional
// settings on Windows. The system announces nothing; tests send the event.
void setUserLocale(const char *name);
