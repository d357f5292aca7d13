/* zebinstall_dll.h - what a library called by the installer's CALLDLL line
 * exports, and what it is handed. It fixes the eight call forms, the data
 * block and the ordinal names; it gives a library no way into the installer
 * beyond the texts and the one path service of the data block.
 *
 * A library is any ELF shared object on a mapped drive, installed under the
 * name the script loads (LOADDLL=TESTLIB.DLL). It needs nothing of ours but
 * this header, and it may be written in C or C++.
 *
 * Procedure names. The script upper-cases the procedure field, so a
 * procedure named in the script is looked up under its name in capitals:
 * CALLDLL=TESTLIB,Schreibe,PROC finds the symbol SCHREIBE. Only symbols the
 * library itself defines are found, never those of the libraries it links.
 *
 * Ordinals. A procedure field that is a whole number n (CALLDLL=TESTLIB,12,
 * FUNC) looks up the symbol ZEBINSTALL_ORDINAL_NAME(n), that is
 * "zebinstall_ordinal_12" for 12: the decimal number without sign or leading
 * zeros. Give a procedure an ordinal with ZEBINSTALL_ORDINAL(12, SCHREIBE)
 * after its definition; one procedure may carry several ordinals.
 *
 * Texts. Every text handed over is a zero-terminated buffer of 256 bytes in
 * the Windows-1252 character set, holding DOS paths (C:\ZEB\) as the script
 * writes them, never host paths; a library may store at most 255 bytes. Use
 * map_path of the data block to reach the file a DOS path names.
 *
 * Results. The four function forms return int16_t. A result r >= 0 makes the
 * script go on after the label in field 3 + r of the CALLDLL line; a negative
 * result, or one beyond the labels written, goes on with the next line.
 *
 * Calls come from the installer's one thread, between two script lines; the
 * installer is blocked until the procedure returns. */
#ifndef ZEBINSTALL_DLL_H
#define ZEBINSTALL_DLL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Bytes of every text buffer, the terminating zero included. */
#define ZEBINSTALL_TEXT_SIZE 256
/* Most characters a library may store in one text (the 255 of the block). */
#define ZEBINSTALL_TEXT_MAX 255

/* The installer's background-window object. Opaque: a library may only pass
 * the pointer on or compare it; it stays the same for one run. */
typedef struct zebinstall_window zebinstall_window;

typedef struct zebinstall_data zebinstall_data;

/* Maps the DOS path `dos_path` (such as C:\ZEB\README.TXT, Windows-1252)
 * through the installer's drive map to a host path, written zero-terminated
 * into `out` of `out_size` bytes (UTF-8). Names matched case-blind as the
 * installer's own file commands do; a name that does not exist yet keeps the
 * spelling given. Returns 0 on success, -1 where the path lies on no mapped
 * drive, would leave its drive, or does not fit into `out`. */
typedef int (*zebinstall_map_path_fn)(const zebinstall_data* block, const char* dos_path, char* out, size_t out_size);

/* The data block of PROCDATA and FUNCDATA, filled anew before each call. The
 * five text pointers lead to the installer's own buffers for the run: what a
 * library leaves in them (up to the zero byte, at most 255 bytes) becomes the
 * installer's source, destination, current target directory and parameter
 * text for the rest of the run. The default directory is read back too but
 * only its buffer changes; the header's value stays as it was. */
struct zebinstall_data {
    uintptr_t window;        /* X11 id of the background window, 0 without one */
    uintptr_t instance;      /* the installer's process id */
    zebinstall_window* self; /* the object the SELF forms pass */
    char* source_dir;        /* source directory, with its trailing backslash */
    char* destination_dir;   /* destination directory, with its trailing backslash */
    char* default_dir;       /* #DEFAULTDIR as the header pass set it */
    char* target_dir;        /* current target directory */
    char* param_text;        /* the parameter text of PARAMDLL */
    uint16_t source_dir_max; /* 255 each: most characters storable ... */
    uint16_t destination_dir_max;
    uint16_t default_dir_max;
    uint16_t target_dir_max;
    uint16_t param_text_max;
    uint16_t reserved;               /* 0 */
    zebinstall_map_path_fn map_path; /* pass the block itself as `block` */
};

/* The eight call forms, by number (the script may write either). */
typedef void (*zebinstall_proc)(void);                                  /* 0 PROC */
typedef void (*zebinstall_procchar)(char* param_text, uint16_t max);    /* 1 PROCCHAR */
typedef int16_t (*zebinstall_func)(void);                               /* 2 FUNC */
typedef int16_t (*zebinstall_funcchar)(char* param_text, uint16_t max); /* 3 FUNCCHAR */
typedef void (*zebinstall_procdata)(zebinstall_data* block);            /* 4 PROCDATA */
typedef int16_t (*zebinstall_funcdata)(zebinstall_data* block);         /* 5 FUNCDATA */
typedef void (*zebinstall_procself)(zebinstall_window* self);           /* 6 PROCSELF */
typedef int16_t (*zebinstall_funcself)(zebinstall_window* self);        /* 7 FUNCSELF */

/* PROCCHAR and FUNCCHAR get the parameter text's own buffer: a change there
 * stays, for later calls and later runs of the same installer start. */

#define ZEBINSTALL_ORDINAL_PREFIX "zebinstall_ordinal_"
#define ZEBINSTALL_ORDINAL_NAME(n) ZEBINSTALL_ORDINAL_PREFIX #n

#define ZEBINSTALL_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
#define ZEBINSTALL_LINKAGE extern "C"
#else
#define ZEBINSTALL_LINKAGE extern
#endif

/* Exports `function` (defined above, with C linkage) under ordinal n too;
 * n is written as a plain decimal number. */
#define ZEBINSTALL_ORDINAL(n, function)                                                                                \
    ZEBINSTALL_LINKAGE ZEBINSTALL_EXPORT __typeof__(function) zebinstall_ordinal_##n __attribute__((alias(#function)))

#ifdef __cplusplus
}
#endif

#endif /* ZEBINSTALL_DLL_H */
