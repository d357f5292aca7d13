#pragma once
// Marks what runs every second while the program is idle. The compiler
// puts such functions in sections of their own, which the libraries' link
// keeps together (the program file's link follows app/startcode.txt, which
// lists them first): an idle second then touches a page or two of our code
// rather than one in every source file it passes through. In a virtual
// machine a page touched after a second's sleep costs more than the
// second's instructions.
#define ZEB_EVERY_SECOND [[gnu::hot]]
