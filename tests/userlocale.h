#pragma once

// Makes the named locale (such as "de_DE.UTF-8") the user's for the number
// format, the way the user would: the environment on Linux, the regional
// settings on Windows. The system announces nothing; tests send the event.
void setUserLocale(const char *name);

// Whether a named locale can be missing: Linux has only the locales generated
// on it; Windows knows every locale's number format.
bool localesCanBeMissing();
