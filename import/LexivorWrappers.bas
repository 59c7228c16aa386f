Attribute VB_Name = "LexivorWrappers"
' LEXIVOR.DLL's functions as plain Visual Basic functions: Strings and
' Integers in, Strings and Integers out. Import it with LEXIVOR.bas, whose
' Declare statements and LXV_..._SIZE constants it uses. Each function sizes
' the buffer of its answer from those constants and trims the answer at its
' first NUL, so no caller sizes a buffer, meets an old tail after a NUL, or
' trips over InStr finding no NUL. Texts end at their first NUL, as the DLL
' reads them. VB.md tells how to deploy the DLL.
Option Explicit

#If VBA7 Then
Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" Alias "LoadLibraryW" (ByVal lpLibFileName As LongPtr) As LongPtr
Private Declare PtrSafe Function GetSysColor Lib "user32" Alias "GetSysColor" (ByVal nIndex As Long) As Long
#Else
Private Declare Function LoadLibraryW Lib "kernel32" Alias "LoadLibraryW" (ByVal lpLibFileName As Long) As Long
Private Declare Function GetSysColor Lib "user32" Alias "GetSysColor" (ByVal nIndex As Long) As Long
#End If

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
' locale's comma, which ends the amount); a String is read as it is.
Public Function LexAmountInWords(ByVal Amount As Variant) As String
    Dim Text As String, Result As String
    If VarType(Amount) = vbString Then
        Text = Amount
    Else
        Text = Str$(Amount)
    End If
    Result = Space$(LXV_GETWORDNUMBER_SIZE)
    GETWORDNUMBER Text, Result
    LexAmountInWords = LexTrim(Result)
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

' Text enciphered with KeyCode (1 to 64), or "String Too Long" over
' LXV_CIPHER_TEXT_MAX characters. The text goes through the system code
' page both ways, which need not give back every byte the shift makes (code
' page 932 does not): keep cipher text as bytes, with LexEncryptBytes.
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

' Text with the first letter of every word capitalised, or "String Too Long"
' over LXV_NAME_TEXT_MAX characters.
Public Function LexToName(ByVal Text As String) As String
    TONAME Text
    LexToName = LexTrim(Text)
End Function

' Draws Text at (X, Y) justified to LineWidth pixels on a device context
' (a PictureBox's hDC, or a window's GetDC).
#If VBA7 Then
Public Sub LexJustifyLine(ByVal hDC As LongPtr, ByVal X As Integer, ByVal Y As Integer, ByVal LineWidth As Integer, ByVal Text As String)
#Else
Public Sub LexJustifyLine(ByVal hDC As Long, ByVal X As Integer, ByVal Y As Integer, ByVal LineWidth As Integer, ByVal Text As String)
#End If
    JUSTIFYLINE hDC, X, Y, LineWidth, Text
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
