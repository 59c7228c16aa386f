# Path splitting and the five path queries.
echo
echo "Paths (drive, directory, file name, extension; only 80 characters count)"
row "ext 'C:\\DIR\\NAME.EXT'" ext 'C:\DIR\NAME.EXT'
row "drive 'C:\\DIR\\NAME.EXT'" drive 'C:\DIR\NAME.EXT'
row "dir 'C:\\DIR\\NAME.EXT'" dir 'C:\DIR\NAME.EXT'
row "file 'C:\\DIR\\NAME.EXT'" file 'C:\DIR\NAME.EXT'
row "fullname 'verylongname.text'" fullname 'verylongname.text'
row "dir 'dir/sub/file.txt'" dir 'dir/sub/file.txt'
row "drive 'README'" drive 'README'
row "ext 'a.b.c'" ext 'a.b.c'
row "fullname '.ext'" fullname '.ext'
row "dir '..'" dir '..'
printf '  %s\n' "path '\\\\server\\share\\*.txt':"
"$LEXIVOR" path '\\server\share\*.txt' | sed 's/^/    /'
