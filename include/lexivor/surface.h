/*
 * LEXIVOR drawing surfaces (POSIX builds only).
 *
 * On Windows, SUPERPRINT and JUSTIFYLINE draw into a device context of the
 * system. Elsewhere the library brings its own device contexts, declared
 * here: an image device context renders real text into an RGB picture that
 * can be saved as PNG, and a tracing device context records every drawing
 * operation made on it, one line each, and can pass the operations on to
 * another device context (so that a traced drawing is also rendered).
 *
 * Device contexts and fonts are 16-bit handle values in one table. Pass a
 * device context to SUPERPRINT and JUSTIFYLINE as their lxv_hdc argument.
 * The lxv_dc_ and lxv_font_ functions are the device-context operations
 * those exports use, for preparing a device context before a call (a font
 * for JUSTIFYLINE, a colour) and for reading it after; they behave as the
 * Windows graphics device interface documents its operations of the same
 * names, and on a handle that names nothing they do nothing and return 0.
 *
 * Text is 8-bit, in the Windows character set (0xE9 is e acute), and is
 * drawn as such. Colours are 0x00BBGGRR, as WORDCOLOR returns them.
 *
 * Any thread may draw on any device context. A process that forks while
 * other threads draw gets a child that can draw too, on device contexts it
 * makes and on those no other thread was drawing on at the fork.
 *
 * The lxv_surface_ functions return LXV_OK or an LXV_E_ code of lexivor.h;
 * lxv_surface_error_message gives it as text. They never crash on a handle
 * that names nothing, a null pointer or a size they cannot use.
 */
#ifndef LEXIVOR_SURFACE_H
#define LEXIVOR_SURFACE_H

#include "lexivor/lexivor.h"

#if defined(_WIN32)
#error "lexivor/surface.h: Windows builds draw into the system's own device contexts"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Alignment flags of lxv_dc_set_text_align, background modes of
 * lxv_dc_set_bk_mode, and the device-capability index of the resolution. */
enum {
  LXV_TA_LEFT = 0,
  LXV_TA_RIGHT = 2,
  LXV_TA_CENTER = 6,
  LXV_TA_TOP = 0,
  LXV_TA_BOTTOM = 8,
  LXV_TA_BASELINE = 24,
  LXV_TRANSPARENT = 1,
  LXV_OPAQUE = 2,
  LXV_LOGPIXELSY = 90
};

/* The largest picture an image device context holds: each side at most
 * LXV_SURFACE_MAX_SIDE pixels, at most LXV_SURFACE_MAX_PIXELS pixels in all
 * (192 MiB of RGB). lxv_surface_check_size applies the rule. */
#define LXV_SURFACE_MAX_SIDE 32767
#define LXV_SURFACE_MAX_PIXELS 67108864

/* Makes an image device context of width x height pixels (each 1 to 32767,
 * at most 67,108,864 pixels in all), at dpi dots per inch (1 to 32767; 0 for
 * 96), filled with the background colour, and puts its handle in *dc. A new
 * device context has the default font selected, black text, left-top
 * alignment, the opaque background mode with a white background colour, and
 * no justification. LXV_E_RANGE for a size or resolution outside those
 * limits, LXV_E_ARG for a null dc, LXV_E_NOMEM, or LXV_E_FULL when all
 * 65,535 handles of the table are taken. */
LXV_API int32_t LXV_CALL lxv_surface_create_image(int32_t width, int32_t height, int32_t dpi,
                                                  uint32_t background, lxv_hdc *dc);

/* Makes a tracing device context that records every operation made on it
 * and passes it on to the device context inner, or, when inner is 0, keeps
 * the settings and measures text at 96 dots per inch without drawing.
 * CreateFont and DeleteObject, which name no device context, are recorded
 * by every tracing device context the calling thread has open. The inner
 * device context stays usable, and alive, while the tracing one is.
 * LXV_E_HANDLE when inner is not 0 and names no device context, LXV_E_FULL
 * when the table of handles is full. */
LXV_API int32_t LXV_CALL lxv_surface_create_trace(lxv_hdc inner, lxv_hdc *dc);

/* Makes an image device context from a PNG file (its picture as the
 * background), at dpi dots per inch (0 for 96). LXV_E_IO when the file
 * cannot be read as PNG: errno then tells why, the error of the system call
 * that failed, or 0 for a file that was read but is not a whole PNG
 * picture. LXV_E_RANGE for a picture larger than an image
 * device context holds: the size is read from the file's header and refused
 * before any room for the picture is taken, so a small file that claims a
 * huge picture costs nothing; lxv_surface_png_size tells the size.
 * LXV_E_FULL when the table of handles is full. */
LXV_API int32_t LXV_CALL lxv_surface_load_png(const char *path, int32_t dpi, lxv_hdc *dc);

/* Writes the picture of an image device context (or of the one a tracing
 * device context passes its operations to) as an RGB PNG file with its
 * resolution recorded. LXV_E_HANDLE for a device context without a picture,
 * LXV_E_IO when the file cannot be written: errno then tells why (ENOENT
 * for a folder that does not exist, ENOSPC for a full disk, ELOOP for a loop
 * of links; EIO when the PNG library failed without a system error).
 *
 * The file at path is never left holding part of a picture: the picture is
 * written whole to a new file in the same folder (a short hidden name, so
 * that every valid file name works), which then takes the file's name in
 * one step. A failed write (a full disk, a folder that cannot be written)
 * leaves the file that was there as it was and no other file.
 * - A symbolic link is followed (through any chain of links, to a file that
 *   need not exist yet): the file it points to gets the picture and the link
 *   stays as it is.
 * - A file that is replaced keeps its permissions, and its owner and group
 *   where the process may give them; a new file gets the permissions any new
 *   file of the process would have.
 * - A file with several names (hard links): the name written gets the new
 *   picture as a file of its own and the other names keep the old picture,
 *   since rewriting the shared file in place could leave part of a picture
 *   behind.
 * - A path that names something other than a regular file (a device, a
 *   pipe) is written directly. */
LXV_API int32_t LXV_CALL lxv_surface_save_png(lxv_hdc dc, const char *path);

/* Copies the trace of a tracing device context into buffer: one line per
 * operation in call order, each "Name(arguments) = result" and a line feed,
 * cut to size - 1 bytes and ended with a NUL (buffer may be null when size
 * is 0). *length, when length is not null, receives the whole trace's
 * length, so that a call with size 0 asks how much room is needed.
 * LXV_E_HANDLE for a device context that does not trace. */
LXV_API int32_t LXV_CALL lxv_surface_trace(lxv_hdc dc, char *buffer, size_t size, size_t *length);

/* Forgets the trace recorded so far. */
LXV_API int32_t LXV_CALL lxv_surface_clear_trace(lxv_hdc dc);

/* Deletes a device context; its handle names nothing afterwards. A tracing
 * device context over it keeps its picture alive until it is deleted too. */
LXV_API int32_t LXV_CALL lxv_surface_delete(lxv_hdc dc);

/* The picture size of an image device context (0 x 0 for a tracing one
 * that draws nothing). */
LXV_API int32_t LXV_CALL lxv_surface_size(lxv_hdc dc, int32_t *width, int32_t *height);

/* The colour of one pixel of the picture. LXV_E_RANGE outside the picture. */
LXV_API int32_t LXV_CALL lxv_surface_pixel(lxv_hdc dc, int32_t x, int32_t y, uint32_t *color);

/* The number of device contexts and fonts alive in the handle table: those
 * made and not yet deleted, the default font not counted. A program can
 * check with it that it deletes every device context and font it makes
 * (the number is the same before and after its drawing), and see how close
 * it is to the 65,535 handles the table holds. */
LXV_API size_t LXV_CALL lxv_surface_live_handles(void);

/* A readable English message for a result code, "unknown error" for a code
 * that is none of them. */
LXV_API const char *LXV_CALL lxv_surface_error_message(int32_t code);

/* Makes a font (CreateFont): height negative for the character (em) height
 * in pixels, positive for the cell height (ascent + descent), 0 for a
 * default; width 0 for the face's own proportions, else the average
 * character width; escapement in tenths of a degree counter-clockwise (the
 * glyphs turn with the baseline); weight 700 bold, 400 or 0 normal; italic
 * non-zero for a slanted face; face the typeface name (common Windows names
 * find metric-compatible faces, unknown names a sans face). Returns the
 * font's handle, 0 when no font can be made. */
LXV_API uint32_t LXV_CALL lxv_font_create(int16_t height, int16_t width, int16_t escapement,
                                          int16_t weight, int32_t italic, const char *face);

/* Deletes a font (DeleteObject). A font still selected into a device
 * context stays in use there until it is deselected. Returns 1, or 0 for a
 * handle that names no font. */
LXV_API int32_t LXV_CALL lxv_font_delete(uint32_t font);

/* Selects a font into a device context (SelectObject); returns the font
 * selected before, 0 when either handle names nothing. */
LXV_API uint32_t LXV_CALL lxv_dc_select_font(lxv_hdc dc, uint32_t font);

/* The text colour (GetTextColor). */
LXV_API uint32_t LXV_CALL lxv_dc_get_text_color(lxv_hdc dc);

/* Sets the text colour (SetTextColor); returns the previous one. */
LXV_API uint32_t LXV_CALL lxv_dc_set_text_color(lxv_hdc dc, uint32_t color);

/* Sets the alignment flags (SetTextAlign); returns the previous ones. */
LXV_API uint16_t LXV_CALL lxv_dc_set_text_align(lxv_hdc dc, uint16_t flags);

/* Sets the background mode, LXV_TRANSPARENT or LXV_OPAQUE (SetBkMode);
 * returns the previous one, 0 for another mode. */
LXV_API int16_t LXV_CALL lxv_dc_set_bk_mode(lxv_hdc dc, int16_t mode);

/* Draws length bytes of text at (x, y) (TextOut). Returns 1, else 0. */
LXV_API int32_t LXV_CALL lxv_dc_text_out(lxv_hdc dc, int16_t x, int16_t y, const char *text,
                                         size_t length);

/* The extent of length bytes of text in the selected font, with the
 * justification in force (GetTextExtent): width in the low 16 bits, height
 * in the high 16 bits. */
LXV_API uint32_t LXV_CALL lxv_dc_text_extent(lxv_hdc dc, const char *text, size_t length);

/* Spreads extra units over the spaces and tabs of every later text
 * (SetTextJustification); breaks 0 turns it off. Returns 1, else 0. */
LXV_API int32_t LXV_CALL lxv_dc_set_text_justification(lxv_hdc dc, int16_t extra, int16_t breaks);

/* A device capability (GetDeviceCaps): LXV_LOGPIXELSY gives the resolution
 * in dots per inch. */
LXV_API int16_t LXV_CALL lxv_dc_device_caps(lxv_hdc dc, int16_t index);

/* LXV_OK when an image device context may be width x height pixels (each
 * side 1 to LXV_SURFACE_MAX_SIDE, at most LXV_SURFACE_MAX_PIXELS in all),
 * else LXV_E_RANGE. lxv_surface_create_image and lxv_surface_load_png apply
 * this rule; a caller checks a size with it before asking for one. */
LXV_API int32_t LXV_CALL lxv_surface_check_size(int32_t width, int32_t height);

/* Reads the picture size from a PNG file's header, without reading the
 * picture, into *width and *height, whether or not an image device context
 * could hold it. LXV_E_IO when the file cannot be read as PNG, LXV_E_ARG for
 * a null argument. */
LXV_API int32_t LXV_CALL lxv_surface_png_size(const char *path, int32_t *width, int32_t *height);

/* SUPERPRINT's rules, for a program that lays out or measures the text it
 * draws with SUPERPRINT: what these functions answer is what SUPERPRINT
 * itself uses. */

/* SUPERPRINT's keyword tables (lxv_superprint_word). */
enum {
  LXV_WORDS_STYLE = 0, /* TheStyleWord: "bold", "italic", "bolditalic", "plain" */
  LXV_WORDS_3D = 1,    /* The3DStyleWord: "sunken", "raised", "plain" */
  LXV_WORDS_ALIGN = 2  /* AlignmentWord: "left", "center", "right" */
};

/* The word of that index in one of SUPERPRINT's keyword tables, in table
 * order, or null past its end or for another table. SUPERPRINT compares
 * its words with these without regard to case; a word that matches none
 * selects the default ("plain" style, "sunken" 3-D, "left" alignment). */
LXV_API const char *LXV_CALL lxv_superprint_word(int32_t table, size_t index);

/* Makes the font SUPERPRINT draws with on dc for these arguments (its
 * height from PointSize and dc's resolution, its weight and slant from
 * TheStyleWord, its escapement from TheRotation clamped to 0..359), for
 * measuring a text as SUPERPRINT draws it or drawing a JUSTIFYLINE line in
 * the same font. Returns the font's handle, for lxv_font_delete, or 0 when
 * no font can be made. */
LXV_API uint32_t LXV_CALL lxv_superprint_font(lxv_hdc dc, const char *TheFontName,
                                              const char *TheStyleWord, int16_t PointSize,
                                              int16_t TheRotation);

/* The area a SUPERPRINT drawing covers, in dc's pixels. */
struct lxv_text_box {
  double left, top, right, bottom; /* every copy drawn lies within these */
  int32_t width, height;           /* the text's extent in SUPERPRINT's font */
};

/* A box that holds no point yet, for lxv_text_box_take to grow. */
#define LXV_TEXT_BOX_EMPTY                                                                         \
  { 1e9, 1e9, -1e9, -1e9, 0, 0 }

/* Grows *box to take in the point (x, y). */
static inline void lxv_text_box_take(struct lxv_text_box *box, double x, double y) {
  box->left = x < box->left ? x : box->left;
  box->top = y < box->top ? y : box->top;
  box->right = x > box->right ? x : box->right;
  box->bottom = y > box->bottom ? y : box->bottom;
}

/* Fills *box with the area that SUPERPRINT, called on dc with the
 * reference point (Xstart, Ystart) and these words and angle, draws
 * TheString within, when font is the font lxv_superprint_font made for its
 * typeface, style word and size: the text's cell, measured on dc in that
 * font (with dc's justification), turned with the clamped angle about the
 * point, placed by the alignment, and a pixel wider on every side for
 * "sunken" and "raised". Coordinates are 32-bit, so that lines far down a
 * picture can be placed before their 16-bit reference points are known;
 * one font serves every line. dc is left as it was; a tracing dc records
 * the measuring. LXV_E_ARG for a null box or a font of 0 (no font could be
 * made; SUPERPRINT then draws nothing, and *box is the point), LXV_E_HANDLE
 * when dc or font names nothing. */
LXV_API int32_t LXV_CALL lxv_superprint_box(lxv_hdc dc, uint32_t font, int32_t Xstart,
                                            int32_t Ystart, const char *TheString,
                                            const char *The3DStyleWord, const char *AlignmentWord,
                                            int16_t TheRotation, struct lxv_text_box *box);

/* The family name of the face font draws with, into buffer: NUL-ended, cut
 * to size - 1 bytes (buffer may be null when size is 0; *length, when not
 * null, receives the whole name's length). *as_asked, when not null, is 1
 * when that face is the one the font's name asked for, or the face
 * metric-compatible with it that the measurements rely on (Liberation Sans
 * for Arial and for an empty name, Liberation Serif for Times New
 * Roman, Liberation Mono for Courier New), and 0 when another face stands in
 * for it (the faces asked for are not installed). LXV_E_HANDLE for a handle
 * that names no font. */
LXV_API int32_t LXV_CALL lxv_font_face(uint32_t font, char *buffer, size_t size, size_t *length,
                                       int32_t *as_asked);

#ifdef __cplusplus
}
#endif

#endif /* LEXIVOR_SURFACE_H */
