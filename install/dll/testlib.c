/* The installer's own test library: one procedure or more per call form of
 * zebinstall_dll.h, so that scripts can show each form, the take-over of the
 * data block's texts and the label choice. Written in plain C against the
 * public header alone, as a library writer would. */
#include "install/befehle/bibliotheken/zebinstall_dll.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int16_t zaehler;
static zebinstall_window* gemerktesSelbst;

/* PROC: counts its calls; ZAEHLER tells the count. */
ZEBINSTALL_EXPORT void MERKE(void)
{
    ++zaehler;
}

/* FUNC: the number of MERKE calls so far. */
ZEBINSTALL_EXPORT int16_t ZAEHLER(void)
{
    return zaehler;
}

/* FUNC under ordinal 12 only in the script's eyes: returns 2. */
ZEBINSTALL_EXPORT int16_t ZWOELF(void)
{
    return 2;
}
ZEBINSTALL_ORDINAL(12, ZWOELF);

/* PROCCHAR: appends "+" to the parameter text, within the bound given. */
ZEBINSTALL_EXPORT void ANHAENGEN(char* text, uint16_t max)
{
    size_t n = strlen(text);
    if (n < max) {
        text[n] = '+';
        text[n + 1] = '\0';
    }
}

/* FUNCCHAR: the parameter text read as a number, so that a script chooses
 * any result (also negative ones) by PARAMDLL. */
ZEBINSTALL_EXPORT int16_t ZAHL(char* text, uint16_t max)
{
    (void)max;
    return (int16_t)atoi(text);
}

static void kopiere(char* puffer, uint16_t max, const char* text)
{
    size_t n = strlen(text);
    if (n > max)
        n = max;
    memcpy(puffer, text, n);
    puffer[n] = '\0';
}

/* FUNCDATA: writes BLOCK.TXT into the current target directory with every
 * field of the block, through the installer's drive map. Returns 1 when the
 * file was written and the block looked as the header promises, else 0. */
ZEBINSTALL_EXPORT int16_t BERICHT(zebinstall_data* block)
{
    char dos[ZEBINSTALL_TEXT_SIZE + 16];
    char pfad[4096];
    FILE* datei;
    int gut;
    snprintf(dos, sizeof dos, "%sBLOCK.TXT", block->target_dir);
    if (block->map_path(block, dos, pfad, sizeof pfad) != 0)
        return 0;
    datei = fopen(pfad, "wb");
    if (!datei)
        return 0;
    gut = block->source_dir_max == 255 && block->destination_dir_max == 255 && block->default_dir_max == 255 &&
          block->target_dir_max == 255 && block->param_text_max == 255 && block->reserved == 0 && block->self != NULL &&
          block->instance != 0;
    fprintf(datei, "source=%s\r\n", block->source_dir);
    fprintf(datei, "destination=%s\r\n", block->destination_dir);
    fprintf(datei, "default=%s\r\n", block->default_dir);
    fprintf(datei, "target=%s\r\n", block->target_dir);
    fprintf(datei, "param=%s\r\n", block->param_text);
    fprintf(datei, "self=%s\r\n", block->self == gemerktesSelbst ? "same" : "other");
    fprintf(datei, "bounds=%s\r\n", gut ? "ok" : "wrong");
    if (fclose(datei) != 0)
        return 0;
    return (int16_t)(gut ? 1 : 0);
}

/* PROCDATA: makes the parameter text the destination and the current target
 * directory, for the rest of the run. */
ZEBINSTALL_EXPORT void UMLENKEN(zebinstall_data* block)
{
    kopiere(block->destination_dir, block->destination_dir_max, block->param_text);
    kopiere(block->target_dir, block->target_dir_max, block->param_text);
}

/* PROCDATA: fills all five buffers to their last byte without a zero, as a
 * careless library would; the installer must still read at most 255. */
ZEBINSTALL_EXPORT void UEBERLAUF(zebinstall_data* block)
{
    memset(block->source_dir, 'Q', ZEBINSTALL_TEXT_SIZE);
    memset(block->destination_dir, 'Z', ZEBINSTALL_TEXT_SIZE);
    memset(block->default_dir, 'V', ZEBINSTALL_TEXT_SIZE);
    memset(block->target_dir, 'A', ZEBINSTALL_TEXT_SIZE);
    memset(block->param_text, 'P', ZEBINSTALL_TEXT_SIZE);
}

/* PROCSELF: remembers the object it was given. */
ZEBINSTALL_EXPORT void MERKESELF(zebinstall_window* self)
{
    gemerktesSelbst = self;
}

/* FUNCSELF: 1 when given the object MERKESELF remembered, 0 otherwise. */
ZEBINSTALL_EXPORT int16_t GLEICHSELF(zebinstall_window* self)
{
    return (int16_t)(self != NULL && self == gemerktesSelbst ? 1 : 0);
}
