Attribute VB_Name = "LexivorWrappers"
' LEXIVOR.DLL's functions as plain Visual Basic functions: Strings and
' Integers in, Strings and Integers out. This module stands alone: its
' Declare statements and LXV_..._SIZE constants are Private, so a project
' may have names of its own such as Encrypt or ToName, and need not import
' LEXIVOR.bas (whose Public names the same project would find ambiguous).
' Each function sizes the buffer of its answer from those constants and
' trims the answer at its first NUL, so no caller sizes a buffer, meets an
' old tail after a NUL, or trips over InStr finding no NUL. Texts end at
' their first NUL, as the DLL reads them.
'
' The DLL works on ANSI bytes: a String goes through the system code page
' both ways, and every limit (80 characters of a path, 240 of a name or a
' cipher text, 1023 of a token text) counts its bytes, so a double-byte
' character counts twice and a text may be cut inside one. VB.md tells how
' to deploy the DLL, and the limits of each function.
Option Explicit

#If VBA7 Then
Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" Alias "LoadLibraryW" (ByVal lpLibFileName As LongPtr) As LongPtr
Private Declare PtrSafe Function GetSysColor Lib "user32" Alias "GetSysColor" (ByVal nIndex As Long) As Long
Private Declare PtrSafe Function SetTextJustification Lib "gdi32" Alias "SetTextJustification" (ByVal hDC As LongPtr, ByVal nBreakExtra As Long, ByVal nBreakCount As Long) As Long
' @54 lxv_cheque_words: the amount text read whole and exactly; out = Space$(LXV_CHEQUE_SIZE) (400)
Private Declare PtrSafe Function LxvChequeWords Lib "LEXIVOR.DLL" Alias "lxv_cheque_words" (ByVal text As String, ByVal length As LongPtr, ByVal style As String, ByVal style_length As LongPtr, ByVal out As String, ByVal room As LongPtr, ByRef where As LongPtr) As Long
#Else
Private Declare Function LoadLibraryW Lib "kernel32" Alias "LoadLibraryW" (ByVal lpLibFileName As Long) As Long
Private Declare Function GetSysColor Lib "user32" Alias "GetSysColor" (ByVal nIndex As Long) As Long
Private Declare Function SetTextJustification Lib "gdi32" Alias "SetTextJustification" (ByVal hDC As Long, ByVal nBreakExtra As Long, ByVal nBreakCount As Long) As Long
' @54 lxv_cheque_words: the amount text read whole and exactly; out = Space$(LXV_CHEQUE_SIZE) (400)
Private Declare Function LxvChequeWords Lib "LEXIVOR.DLL" Alias "lxv_cheque_words" (ByVal text As String, ByVal length As Long, ByVal style As String, ByVal style_length As Long, ByVal out As String, ByVal room As Long, ByRef where As Long) As Long
#End If

' The room lxv_cheque_words needs for every wording and message.
Private Const LXV_CHEQUE_SIZE As Long = 400

' --- The declarations of LEXIVOR.DLL, Private to this module (made from
' --- src/frame/exports.txt by cmake -P cmake/write_vb_declares.cmake) ---
Private Const LXV_EXTFROMPATH_SIZE As Long = 18
Private Const LXV_DRIVEFROMPATH_SIZE As Long = 14
Private Const LXV_DIRFROMPATH_SIZE As Long = 66
Private Const LXV_FILENAMEONLYFROMPATH_SIZE As Long = 17
Private Const LXV_FULLFILENAMEFROMPATH_SIZE As Long = 17
Private Const LXV_PATH_ANSWER_SIZE As Long = 66
Private Const LXV_PATH_TEXT_MAX As Long = 80
Private Const LXV_GETTOKEN_SIZE As Long = 1024
Private Const LXV_TOKEN_TEXT_MAX As Long = 1023
Private Const LXV_NAME_TEXT_MAX As Long = 240
Private Const LXV_CIPHER_TEXT_MAX As Long = 240
Private Const LXV_GETORDINALEXT_SIZE As Long = 3
Private Const LXV_GETROMANNUMBER_SIZE As Long = 44
Private Const LXV_GETWORDNUMBER_SIZE As Long = 190

#If VBA7 Then
' @2 GETWORDNUMBER: lpReturnString = Space$(LXV_GETWORDNUMBER_SIZE) (190), trimmed at its first NUL
Private Declare PtrSafe Sub GETWORDNUMBER Lib "LEXIVOR.DLL" Alias "GETWORDNUMBER" (ByVal lpAmount As String, ByVal lpReturnString As String)
' @3 GETROMANNUMBER: lpReturnString = Space$(LXV_GETROMANNUMBER_SIZE) (44), trimmed at its first NUL
Private Declare PtrSafe Sub GETROMANNUMBER Lib "LEXIVOR.DLL" Alias "GETROMANNUMBER" (ByVal value As Integer, ByVal lpReturnString As String)
' @4 GETORDINALEXT: lpReturnString = Space$(LXV_GETORDINALEXT_SIZE) (3), trimmed at its first NUL
Private Declare PtrSafe Sub GETORDINALEXT Lib "LEXIVOR.DLL" Alias "GETORDINALEXT" (ByVal number As Integer, ByVal lpReturnString As String)
' @5 DECRYPT: lpString is changed in place, never longer. Over LXV_CIPHER_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail, and the shift can make a NUL: trim it at its first NUL
Private Declare PtrSafe Sub DECRYPT Lib "LEXIVOR.DLL" Alias "DECRYPT" (ByVal lpString As String, ByVal KeyCode As Integer)
' @6 ENCRYPT: lpString is changed in place, never longer. Over LXV_CIPHER_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail, and the shift can make a NUL: trim it at its first NUL
Private Declare PtrSafe Sub ENCRYPT Lib "LEXIVOR.DLL" Alias "ENCRYPT" (ByVal lpString As String, ByVal KeyCode As Integer)
' @7 GETTOKENCOUNT
Private Declare PtrSafe Function GETTOKENCOUNT Lib "LEXIVOR.DLL" Alias "GETTOKENCOUNT" (ByVal lpString As String, ByVal lpDelimiters As String) As Integer
' @8 GETTOKEN: lpReturn = Space$(LXV_GETTOKEN_SIZE) (1024), trimmed at its first NUL
Private Declare PtrSafe Sub GETTOKEN Lib "LEXIVOR.DLL" Alias "GETTOKEN" (ByVal lpString As String, ByVal lpDelimiters As String, ByVal TokenNumber As Integer, ByVal lpReturn As String)
' @9 WORDCOLOR
Private Declare PtrSafe Function WORDCOLOR Lib "LEXIVOR.DLL" Alias "WORDCOLOR" (ByVal ColorWord As String) As Long
' @10 TONAME: lpString is changed in place, never longer. Over LXV_NAME_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail: trim it at its first NUL
Private Declare PtrSafe Sub TONAME Lib "LEXIVOR.DLL" Alias "TONAME" (ByVal lpString As String)
' @11 JUSTIFYLINE
Private Declare PtrSafe Sub JUSTIFYLINE Lib "LEXIVOR.DLL" Alias "JUSTIFYLINE" (ByVal TheHDC As LongPtr, ByVal CurrentX As Integer, ByVal CurrentY As Integer, ByVal TheWidth As Integer, ByVal lpString As String)
' @12 SUPERPRINT
Private Declare PtrSafe Sub SUPERPRINT Lib "LEXIVOR.DLL" Alias "SUPERPRINT" (ByVal dc As LongPtr, ByVal Xstart As Integer, ByVal Ystart As Integer, ByVal TheString As String, ByVal TheFontName As String, ByVal TheStyleWord As String, ByVal The3DStyleWord As String, ByVal AlignmentWord As String, ByVal PointSize As Integer, ByVal TheColor As Long, ByVal ShadowColor As Long, ByVal TheRotation As Integer)
' @13 COUNTBREAKS
Private Declare PtrSafe Function COUNTBREAKS Lib "LEXIVOR.DLL" Alias "COUNTBREAKS" (ByVal lpString As String) As Integer
' @14 COUNTWORDS
Private Declare PtrSafe Function COUNTWORDS Lib "LEXIVOR.DLL" Alias "COUNTWORDS" (ByVal lpString As String) As Integer
' @15 GETSTATEOFKEY
Private Declare PtrSafe Function GETSTATEOFKEY Lib "LEXIVOR.DLL" Alias "GETSTATEOFKEY" (ByVal lpString As String) As Integer
' @16 REVERSESTRING: lpString is changed in place, never longer
Private Declare PtrSafe Sub REVERSESTRING Lib "LEXIVOR.DLL" Alias "REVERSESTRING" (ByVal lpString As String)
' @17 FULLFILENAMEFROMPATH: lpString = Space$(LXV_FULLFILENAMEFROMPATH_SIZE) (17), trimmed at its first NUL
Private Declare PtrSafe Sub FULLFILENAMEFROMPATH Lib "LEXIVOR.DLL" Alias "FULLFILENAMEFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @18 FILENAMEONLYFROMPATH: lpString = Space$(LXV_FILENAMEONLYFROMPATH_SIZE) (17), trimmed at its first NUL
Private Declare PtrSafe Sub FILENAMEONLYFROMPATH Lib "LEXIVOR.DLL" Alias "FILENAMEONLYFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @19 DIRFROMPATH: lpString = Space$(LXV_DIRFROMPATH_SIZE) (66), trimmed at its first NUL
Private Declare PtrSafe Sub DIRFROMPATH Lib "LEXIVOR.DLL" Alias "DIRFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @20 DRIVEFROMPATH: lpString = Space$(LXV_DRIVEFROMPATH_SIZE) (14), trimmed at its first NUL
Private Declare PtrSafe Sub DRIVEFROMPATH Lib "LEXIVOR.DLL" Alias "DRIVEFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @21 EXTFROMPATH: lpString = Space$(LXV_EXTFROMPATH_SIZE) (18), trimmed at its first NUL
Private Declare PtrSafe Sub EXTFROMPATH Lib "LEXIVOR.DLL" Alias "EXTFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @22 GETLEXIVORVERSION
Private Declare PtrSafe Function GETLEXIVORVERSION Lib "LEXIVOR.DLL" Alias "GETLEXIVORVERSION" () As Integer
' @6 ENCRYPT over a Byte array that ends in a 0 byte, passed as its first
' element: every byte survives, whatever the system code page
Private Declare PtrSafe Sub ENCRYPTBYTES Lib "LEXIVOR.DLL" Alias "ENCRYPT" (ByRef lpString As Byte, ByVal KeyCode As Integer)
' @5 DECRYPT over a Byte array that ends in a 0 byte, passed as its first
' element: every byte survives, whatever the system code page
Private Declare PtrSafe Sub DECRYPTBYTES Lib "LEXIVOR.DLL" Alias "DECRYPT" (ByRef lpString As Byte, ByVal KeyCode As Integer)
#Else
' @2 GETWORDNUMBER: lpReturnString = Space$(LXV_GETWORDNUMBER_SIZE) (190), trimmed at its first NUL
Private Declare Sub GETWORDNUMBER Lib "LEXIVOR.DLL" Alias "GETWORDNUMBER" (ByVal lpAmount As String, ByVal lpReturnString As String)
' @3 GETROMANNUMBER: lpReturnString = Space$(LXV_GETROMANNUMBER_SIZE) (44), trimmed at its first NUL
Private Declare Sub GETROMANNUMBER Lib "LEXIVOR.DLL" Alias "GETROMANNUMBER" (ByVal value As Integer, ByVal lpReturnString As String)
' @4 GETORDINALEXT: lpReturnString = Space$(LXV_GETORDINALEXT_SIZE) (3), trimmed at its first NUL
Private Declare Sub GETORDINALEXT Lib "LEXIVOR.DLL" Alias "GETORDINALEXT" (ByVal number As Integer, ByVal lpReturnString As String)
' @5 DECRYPT: lpString is changed in place, never longer. Over LXV_CIPHER_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail, and the shift can make a NUL: trim it at its first NUL
Private Declare Sub DECRYPT Lib "LEXIVOR.DLL" Alias "DECRYPT" (ByVal lpString As String, ByVal KeyCode As Integer)
' @6 ENCRYPT: lpString is changed in place, never longer. Over LXV_CIPHER_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail, and the shift can make a NUL: trim it at its first NUL
Private Declare Sub ENCRYPT Lib "LEXIVOR.DLL" Alias "ENCRYPT" (ByVal lpString As String, ByVal KeyCode As Integer)
' @7 GETTOKENCOUNT
Private Declare Function GETTOKENCOUNT Lib "LEXIVOR.DLL" Alias "GETTOKENCOUNT" (ByVal lpString As String, ByVal lpDelimiters As String) As Integer
' @8 GETTOKEN: lpReturn = Space$(LXV_GETTOKEN_SIZE) (1024), trimmed at its first NUL
Private Declare Sub GETTOKEN Lib "LEXIVOR.DLL" Alias "GETTOKEN" (ByVal lpString As String, ByVal lpDelimiters As String, ByVal TokenNumber As Integer, ByVal lpReturn As String)
' @9 WORDCOLOR
Private Declare Function WORDCOLOR Lib "LEXIVOR.DLL" Alias "WORDCOLOR" (ByVal ColorWord As String) As Long
' @10 TONAME: lpString is changed in place, never longer. Over LXV_NAME_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail: trim it at its first NUL
Private Declare Sub TONAME Lib "LEXIVOR.DLL" Alias "TONAME" (ByVal lpString As String)
' @11 JUSTIFYLINE
Private Declare Sub JUSTIFYLINE Lib "LEXIVOR.DLL" Alias "JUSTIFYLINE" (ByVal TheHDC As Long, ByVal CurrentX As Integer, ByVal CurrentY As Integer, ByVal TheWidth As Integer, ByVal lpString As String)
' @12 SUPERPRINT
Private Declare Sub SUPERPRINT Lib "LEXIVOR.DLL" Alias "SUPERPRINT" (ByVal dc As Long, ByVal Xstart As Integer, ByVal Ystart As Integer, ByVal TheString As String, ByVal TheFontName As String, ByVal TheStyleWord As String, ByVal The3DStyleWord As String, ByVal AlignmentWord As String, ByVal PointSize As Integer, ByVal TheColor As Long, ByVal ShadowColor As Long, ByVal TheRotation As Integer)
' @13 COUNTBREAKS
Private Declare Function COUNTBREAKS Lib "LEXIVOR.DLL" Alias "COUNTBREAKS" (ByVal lpString As String) As Integer
' @14 COUNTWORDS
Private Declare Function COUNTWORDS Lib "LEXIVOR.DLL" Alias "COUNTWORDS" (ByVal lpString As String) As Integer
' @15 GETSTATEOFKEY
Private Declare Function GETSTATEOFKEY Lib "LEXIVOR.DLL" Alias "GETSTATEOFKEY" (ByVal lpString As String) As Integer
' @16 REVERSESTRING: lpString is changed in place, never longer
Private Declare Sub REVERSESTRING Lib "LEXIVOR.DLL" Alias "REVERSESTRING" (ByVal lpString As String)
' @17 FULLFILENAMEFROMPATH: lpString = Space$(LXV_FULLFILENAMEFROMPATH_SIZE) (17), trimmed at its first NUL
Private Declare Sub FULLFILENAMEFROMPATH Lib "LEXIVOR.DLL" Alias "FULLFILENAMEFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @18 FILENAMEONLYFROMPATH: lpString = Space$(LXV_FILENAMEONLYFROMPATH_SIZE) (17), trimmed at its first NUL
Private Declare Sub FILENAMEONLYFROMPATH Lib "LEXIVOR.DLL" Alias "FILENAMEONLYFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @19 DIRFROMPATH: lpString = Space$(LXV_DIRFROMPATH_SIZE) (66), trimmed at its first NUL
Private Declare Sub DIRFROMPATH Lib "LEXIVOR.DLL" Alias "DIRFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @20 DRIVEFROMPATH: lpString = Space$(LXV_DRIVEFROMPATH_SIZE) (14), trimmed at its first NUL
Private Declare Sub DRIVEFROMPATH Lib "LEXIVOR.DLL" Alias "DRIVEFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @21 EXTFROMPATH: lpString = Space$(LXV_EXTFROMPATH_SIZE) (18), trimmed at its first NUL
Private Declare Sub EXTFROMPATH Lib "LEXIVOR.DLL" Alias "EXTFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @22 GETLEXIVORVERSION
Private Declare Function GETLEXIVORVERSION Lib "LEXIVOR.DLL" Alias "GETLEXIVORVERSION" () As Integer
' @6 ENCRYPT over a Byte array that ends in a 0 byte, passed as its first
' element: every byte survives, whatever the system code page
Private Declare Sub ENCRYPTBYTES Lib "LEXIVOR.DLL" Alias "ENCRYPT" (ByRef lpString As Byte, ByVal KeyCode As Integer)
' @5 DECRYPT over a Byte array that ends in a 0 byte, passed as its first
' element: every byte survives, whatever the system code page
Private Declare Sub DECRYPTBYTES Lib "LEXIVOR.DLL" Alias "DECRYPT" (ByRef lpString As Byte, ByVal KeyCode As Integer)
#End If
' --- End of the declarations ---


' Loads the LEXIVOR.DLL that matches this program, Folder\x64\LEXIVOR.DLL in
' 64-bit Office and Folder\x86\LEXIVOR.DLL elsewhere (the Windows package's
' layout), by its full path. Call it once before any other function: VBA
' looks for a DLL beside the host program (EXCEL.EXE), not beside the
' workbook, and once the DLL is loaded every Declare finds it by name.
' Returns True when the DLL is loaded. Excel: LexivorLoad ThisWorkbook.Path
Public Function LexivorLoad(ByVal Folder As String) As Boolean
    Dim Path As String
    If Len(Folder) > 0 Then
        If Right$(Folder, 1) <> "\" Then Folder = Folder & "\"
    End If
#If Win64 Then
    Path = Folder & "x64\LEXIVOR.DLL"
#Else
    Path = Folder & "x86\LEXIVOR.DLL"
#End If
    LexivorLoad = (LoadLibraryW(StrPtr(Path)) <> 0)
End Function

' The text of Buffer before its first NUL, or all of it when it has none.
Public Function LexTrim(ByVal Buffer As String) As String
    Dim Nul As Long
    Nul = InStr(Buffer, vbNullChar)
    If Nul > 0 Then
        LexTrim = Left$(Buffer, Nul - 1)
    Else
        LexTrim = Buffer
    End If
End Function

' The RGB value (&H00BBGGRR) that SUPERPRINT draws with, of a Visual Basic
' colour: a system colour (&H80000000 + its index, as vbButtonText or a
' control's default ForeColor) becomes the colour the system shows for it
' now; any other value is already RGB.
Public Function LexColorRGB(ByVal Color As Long) As Long
    If (Color And &HFF000000) = &H80000000 Then
        LexColorRGB = GetSysColor(Color And &HFF)
    Else
        LexColorRGB = Color
    End If
End Function

' The version, 150 for 1.50.
Public Function LexVersion() As Integer
    LexVersion = GETLEXIVORVERSION()
End Function

' The amount in words as on a cheque: "One Thousand Two Hundred Thirty-Four
' and 56/100", or "Amount Out Of Range". A number is written with Str$,
' whose decimal point is "." whatever the locale (CStr would write the
' locale's comma, which ends the amount), and worded by GETWORDNUMBER. A
' String is read whole and exactly by the library's cheque reader
' (lxv_cheque_words): blanks, an optional "-" and currency sign, digits with
' or without thousands separators ("1,234.56" and "1.234,56" are both
' 1234.56), a decimal part; its cents come from its digits ("1.005" has one
' cent). A String that does not read so ("12abc", "", "1e3"), which
' GETWORDNUMBER would read only in part, raises error 5 with the library's
' message ("Unreadable Amount At Offset 2") and the text.
Public Function LexAmountInWords(ByVal Amount As Variant) As String
    Dim Text As String, Result As String, Status As Long
#If VBA7 Then
    Dim Where As LongPtr
#Else
    Dim Where As Long
#End If
    If VarType(Amount) = vbString Then
        Text = Amount
        Result = Space$(LXV_CHEQUE_SIZE)
        ' Len * 2 bytes hold the text in any code page; it ends at its NUL.
        Status = LxvChequeWords(Text, Len(Text) * 2, vbNullString, 0, Result, LXV_CHEQUE_SIZE, Where)
        If Status <> 0 And Status <> 1 Then
            Err.Raise 5, "LexAmountInWords", "LexAmountInWords: """ & Text & """: " & LexTrim(Result)
        End If
        LexAmountInWords = LexTrim(Result)
        Exit Function
    End If
    Text = Str$(Amount)
    Result = Space$(LXV_GETWORDNUMBER_SIZE)
    GETWORDNUMBER Text, Result
    LexAmountInWords = LexTrim(Result)
End Function

' Amount in words as on a cheque or an invoice, read exactly from its
' decimal digits, in Style, words such as "USD", "GBP only", "INR upper"
' ("" for LexAmountInWords' wording): LexCheque("1234.56", "USD") is "One
' Thousand Two Hundred Thirty-Four Dollars and Fifty-Six Cents". A String must
' be one amount and nothing else ("$1,234.56", "1.234,56", "12,34,567"); a
' number is read from Str$, whose point is always ".". A String that is not
' one amount, an amount below 0 or of 10^18 and more, or a style word not
' known raises error 5 with the library's message ("Unreadable Amount At
' Offset 8", the offset in bytes from 0).
Public Function LexCheque(ByVal Amount As Variant, Optional ByVal Style As String = "") As String
    Dim Text As String, Result As String, Status As Long
#If VBA7 Then
    Dim Where As LongPtr
#Else
    Dim Where As Long
#End If
    If VarType(Amount) = vbString Then
        Text = Amount
    Else
        Text = Trim$(Str$(Amount))
    End If
    Result = Space$(LXV_CHEQUE_SIZE)
    ' Len * 2 bytes hold each text in any code page; it ends at its NUL.
    Status = LxvChequeWords(Text, Len(Text) * 2, Style, Len(Style) * 2, Result, LXV_CHEQUE_SIZE, Where)
    If Status <> 0 Then
        Err.Raise 5, "LexCheque", "LexCheque: """ & Text & """: " & LexTrim(Result)
    End If
    LexCheque = LexTrim(Result)
End Function

' Value in Roman numerals; the empty text for 0 and below.
Public Function LexRoman(ByVal Value As Integer) As String
    Dim Result As String
    Result = Space$(LXV_GETROMANNUMBER_SIZE)
    GETROMANNUMBER Value, Result
    LexRoman = LexTrim(Result)
End Function

' The English ordinal suffix of Number: "st", "nd", "rd" or "th".
Public Function LexOrdinalSuffix(ByVal Number As Integer) As String
    Dim Result As String
    Result = Space$(LXV_GETORDINALEXT_SIZE)
    GETORDINALEXT Number, Result
    LexOrdinalSuffix = LexTrim(Result)
End Function

' Text enciphered with KeyCode (1 to 64; others are taken as the nearer
' end), or "String Too Long" over LXV_CIPHER_TEXT_MAX (240) bytes.
' LexDecrypt with the same key gives the text back only when it holds no
' carriage return and no character of the key's two ranges, Chr$(122 - K)
' (Chr$(32) at least) to Chr$(127 - K) (at most "y") and Chr$(256 - K) to
' Chr$(287 - K) (at most Chr$(255)): key 1 loses "y" and Chr$(255), key 3
' "w" to "y" and Chr$(253) to Chr$(255), key 64 ":" to "?" and Chr$(192) to
' Chr$(223). The text goes through the system code page both ways, which
' need not give back every byte the shift makes: code page 932 does not,
' and code page 65001 (UTF-8) loses every character beyond ASCII and, from
' key 7 on, "y" and the characters below it that the key raises past
' Chr$(127). Keep cipher text as bytes, with LexEncryptBytes.
Public Function LexEncrypt(ByVal Text As String, ByVal KeyCode As Integer) As String
    ENCRYPT Text, KeyCode
    LexEncrypt = LexTrim(Text)
End Function

' Text deciphered with KeyCode (1 to 64); as LexEncrypt.
Public Function LexDecrypt(ByVal Text As String, ByVal KeyCode As Integer) As String
    DECRYPT Text, KeyCode
    LexDecrypt = LexTrim(Text)
End Function

' The bytes of Data enciphered with KeyCode (1 to 64), every byte kept
' whatever the code page; they end at the first 0 byte of Data or that the
' shift makes. For a text, Data = StrConv(Text, vbFromUnicode) first (a
' Byte array variable: an array parameter takes no expression).
Public Function LexEncryptBytes(Data() As Byte, ByVal KeyCode As Integer) As Byte()
    Dim Work() As Byte
    Work = LexBytesWithNul(Data)
    ENCRYPTBYTES Work(0), KeyCode
    LexEncryptBytes = LexBytesBeforeNul(Work)
End Function

' The bytes of Data deciphered with KeyCode (1 to 64); as LexEncryptBytes.
' For the text back: StrConv(LexDecryptBytes(Cipher, Key), vbUnicode).
Public Function LexDecryptBytes(Data() As Byte, ByVal KeyCode As Integer) As Byte()
    Dim Work() As Byte
    Work = LexBytesWithNul(Data)
    DECRYPTBYTES Work(0), KeyCode
    LexDecryptBytes = LexBytesBeforeNul(Work)
End Function

' The number of tokens of Text between the characters of Delims.
Public Function LexTokenCount(ByVal Text As String, ByVal Delims As String) As Integer
    LexTokenCount = GETTOKENCOUNT(Text, Delims)
End Function

' Token number N (counted from 1) of Text between the characters of Delims.
' N below 1 gives the first token and N past the last gives the last one,
' never "", so loop For N = 1 To LexTokenCount(Text, Delims), not until an
' empty token (that loop never ends). A Text over LXV_TOKEN_TEXT_MAX (1023)
' bytes has no tokens.
Public Function LexToken(ByVal Text As String, ByVal Delims As String, ByVal N As Integer) As String
    Dim Result As String
    Result = Space$(LXV_GETTOKEN_SIZE)
    GETTOKEN Text, Delims, N, Result
    LexToken = LexTrim(Result)
End Function

' The RGB value of a colour name ("Red", "BtnFace", ...), 0 for none.
Public Function LexWordColor(ByVal ColorWord As String) As Long
    LexWordColor = WORDCOLOR(ColorWord)
End Function

' Text with the first letter a to z of every word capitalised, or "String
' Too Long" over LXV_NAME_TEXT_MAX (240) bytes; nothing after a carriage
' return changes.
Public Function LexToName(ByVal Text As String) As String
    TONAME Text
    LexToName = LexTrim(Text)
End Function

' Draws Text at (X, Y) justified to LineWidth pixels on a device context
' (a PictureBox's hDC, or a window's GetDC), in the font selected there.
' JUSTIFYLINE leaves its justification set in the device context, which
' would spread the spaces of the next text drawn there; this wrapper sets
' it back to none afterwards.
#If VBA7 Then
Public Sub LexJustifyLine(ByVal hDC As LongPtr, ByVal X As Integer, ByVal Y As Integer, ByVal LineWidth As Integer, ByVal Text As String)
#Else
Public Sub LexJustifyLine(ByVal hDC As Long, ByVal X As Integer, ByVal Y As Integer, ByVal LineWidth As Integer, ByVal Text As String)
#End If
    JUSTIFYLINE hDC, X, Y, LineWidth, Text
    SetTextJustification hDC, 0, 0
End Sub

' Draws Text at (X, Y) in a typeface, style ("bold", "italic", "bolditalic"
' or "plain"), 3-D style ("sunken", "raised" or "plain"), alignment ("left",
' "center" or "right"), point size, colour, shadow colour and angle (whole
' degrees). The colours may be any Visual Basic colour, system colours
' such as vbButtonText included (LexColorRGB).
#If VBA7 Then
Public Sub LexSuperPrint(ByVal hDC As LongPtr, ByVal X As Integer, ByVal Y As Integer, ByVal Text As String, ByVal FontName As String, ByVal Style As String, ByVal Style3D As String, ByVal Alignment As String, ByVal PointSize As Integer, ByVal Color As Long, ByVal ShadowColor As Long, ByVal Rotation As Integer)
#Else
Public Sub LexSuperPrint(ByVal hDC As Long, ByVal X As Integer, ByVal Y As Integer, ByVal Text As String, ByVal FontName As String, ByVal Style As String, ByVal Style3D As String, ByVal Alignment As String, ByVal PointSize As Integer, ByVal Color As Long, ByVal ShadowColor As Long, ByVal Rotation As Integer)
#End If
    SUPERPRINT hDC, X, Y, Text, FontName, Style, Style3D, Alignment, PointSize, LexColorRGB(Color), LexColorRGB(ShadowColor), Rotation
End Sub

' The number of spaces and tabs of Text (up to its first carriage return).
Public Function LexCountBreaks(ByVal Text As String) As Integer
    LexCountBreaks = COUNTBREAKS(Text)
End Function

' The number of words of Text (up to its first carriage return).
Public Function LexCountWords(ByVal Text As String) As Integer
    LexCountWords = COUNTWORDS(Text)
End Function

' True when the named lock key is on or shift key held: "CapsLock",
' "NumLock", "ScrollLock", "Lshift", "Rshift", "Control", "Alt".
Public Function LexKeyState(ByVal KeyName As String) As Boolean
    LexKeyState = (GETSTATEOFKEY(KeyName) <> 0)
End Function

' Text reversed.
Public Function LexReverse(ByVal Text As String) As String
    REVERSESTRING Text
    LexReverse = LexTrim(Text)
End Function

' The file name with its extension of a DOS path, or "Missing FileName".
' The path functions read DOS names: the file name is cut to 8 characters
' and the extension to a dot and 3 ("C:\Reports\Quarterly Report
' 2026.xlsx" gives "Quarterl.xls"), the directory to 65, and only the first
' LXV_PATH_TEXT_MAX (80) bytes of a path count (leading spaces aside): a
' longer path, as ThisWorkbook.FullName often is, gives what its 80th byte
' ends with, a cut name, or "Missing FileName" when that is a "\".
Public Function LexFullFileName(ByVal Path As String) As String
    Dim Result As String
    Result = Space$(LXV_FULLFILENAMEFROMPATH_SIZE)
    FULLFILENAMEFROMPATH Path, Result
    LexFullFileName = LexTrim(Result)
End Function

' The file name without its extension, or "Missing FileName".
Public Function LexFileNameOnly(ByVal Path As String) As String
    Dim Result As String
    Result = Space$(LXV_FILENAMEONLYFROMPATH_SIZE)
    FILENAMEONLYFROMPATH Path, Result
    LexFileNameOnly = LexTrim(Result)
End Function

' The directory with its separators, or "Missing Directory".
Public Function LexDirFromPath(ByVal Path As String) As String
    Dim Result As String
    Result = Space$(LXV_DIRFROMPATH_SIZE)
    DIRFROMPATH Path, Result
    LexDirFromPath = LexTrim(Result)
End Function

' The drive letter and colon, or "Missing Drive".
Public Function LexDriveFromPath(ByVal Path As String) As String
    Dim Result As String
    Result = Space$(LXV_DRIVEFROMPATH_SIZE)
    DRIVEFROMPATH Path, Result
    LexDriveFromPath = LexTrim(Result)
End Function

' The extension with its dot, or "Missing Extension".
Public Function LexExtFromPath(ByVal Path As String) As String
    Dim Result As String
    Result = Space$(LXV_EXTFROMPATH_SIZE)
    EXTFROMPATH Path, Result
    LexExtFromPath = LexTrim(Result)
End Function

' Data and a 0 byte after it, counted from 0; an empty or unset array gives
' the 0 byte alone.
Private Function LexBytesWithNul(Data() As Byte) As Byte()
    Dim Work() As Byte, Count As Long, I As Long
    On Error Resume Next
    Count = UBound(Data) - LBound(Data) + 1
    If Err.Number <> 0 Then Count = 0
    On Error GoTo 0
    ReDim Work(0 To Count)
    For I = 0 To Count - 1
        Work(I) = Data(LBound(Data) + I)
    Next I
    LexBytesWithNul = Work
End Function

' The bytes of Work before its first 0 byte.
Private Function LexBytesBeforeNul(Work() As Byte) As Byte()
    Dim Result() As Byte, Count As Long, I As Long
    Do While Count <= UBound(Work)
        If Work(Count) = 0 Then Exit Do
        Count = Count + 1
    Loop
    If Count = 0 Then
        Result = ""
    Else
        ReDim Result(0 To Count - 1)
        For I = 0 To Count - 1
            Result(I) = Work(I)
        Next I
    End If
    LexBytesBeforeNul = Result
End Function
