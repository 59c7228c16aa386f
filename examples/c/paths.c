/* Splits each path given on the command line with the library's exports and
 * prints its file name, extension and directory, each into a buffer of the
 * size the header gives for the longest answer.
 *
 * Build against an installed library:
 *   cc -std=c99 paths.c $(pkg-config --cflags --libs lexivor) -o paths
 *   ./paths 'C:\DOS\EDIT.COM' notes.txt
 */
#include <lexivor/lexivor.h>

#include <stdio.h>

int main(int argc, char **argv) {
  char file[17], ext[18], dir[66]; /* the longest answers and their NUL */
  for (int i = 1; i < argc; i++) {
    FULLFILENAMEFROMPATH(argv[i], file);
    EXTFROMPATH(argv[i], ext);
    DIRFROMPATH(argv[i], dir);
    printf("%s\n  file name  %s\n  extension  %s\n  directory  %s\n  words      %d\n", argv[i],
           file, ext, dir, COUNTWORDS(argv[i]));
  }
  return 0;
}
