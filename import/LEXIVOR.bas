Attribute VB_Name = "LEXIVOR"
' LEXIVOR.DLL for Visual Basic and VBA: the Declare statements of its 22
' functions and the sizes of their results. Made from src/frame/exports.txt
' and include/lexivor/lexivor.h (cmake -P cmake/write_vb_declares.cmake).
' LexivorWrappers.bas wraps every function in one that takes and returns
' plain Strings and needs no other module
 VB.md tells how to deploy the
' DLL to VB6 and Office. Import this module to call the bare functions.
' Its names are Public: a project with a name of its own such as Encrypt
' gets "Ambiguous name detected"
 import only LexivorWrappers.bas there.
'
' Every Declare names its export with an Alias, so that the editor's
' re-casing of an identifier never changes the name looked up in the DLL.
' A function that answers text writes it, with a NUL after it, into a
' String you pass, which must hold its LXV_..._SIZE characters beforehand
' (the longest answer and one more, so that the NUL falls inside it):
'     Dim Result As String, Nul As Long
'     Result = Space$(LXV_DIRFROMPATH_SIZE)
'     DIRFROMPATH "C:\DIR\NAME.EXT", Result
'     Nul = InStr(Result, vbNullChar)
'     If Nul > 0 Then Result = Left$(Result, Nul - 1)   ' "\DIR\"
' A function that changes your String in place leaves what it did not
' overwrite after its NUL: trim that String too.
' Integer is the 16-bit int of every count and number, Long a colour.
Option Explicit

Public Const LXV_EXTFROMPATH_SIZE As Long = 18
Public Const LXV_DRIVEFROMPATH_SIZE As Long = 14
Public Const LXV_DIRFROMPATH_SIZE As Long = 66
Public Const LXV_FILENAMEONLYFROMPATH_SIZE As Long = 17
Public Const LXV_FULLFILENAMEFROMPATH_SIZE As Long = 17
Public Const LXV_PATH_ANSWER_SIZE As Long = 66
Public Const LXV_PATH_TEXT_MAX As Long = 80
Public Const LXV_GETTOKEN_SIZE As Long = 1024
Public Const LXV_TOKEN_TEXT_MAX As Long = 1023
Public Const LXV_NAME_TEXT_MAX As Long = 240
Public Const LXV_CIPHER_TEXT_MAX As Long = 240
Public Const LXV_GETORDINALEXT_SIZE As Long = 3
Public Const LXV_GETROMANNUMBER_SIZE As Long = 44
Public Const LXV_GETWORDNUMBER_SIZE As Long = 190

#If VBA7 Then
' @1 WEP
Public Declare PtrSafe Function WEP Lib "LEXIVOR.DLL" Alias "WEP" (ByVal reason As Integer) As Integer
' @2 GETWORDNUMBER: lpReturnString = Space$(LXV_GETWORDNUMBER_SIZE) (190), trimmed at its first NUL
Public Declare PtrSafe Sub GETWORDNUMBER Lib "LEXIVOR.DLL" Alias "GETWORDNUMBER" (ByVal lpAmount As String, ByVal lpReturnString As String)
' @3 GETROMANNUMBER: lpReturnString = Space$(LXV_GETROMANNUMBER_SIZE) (44), trimmed at its first NUL
Public Declare PtrSafe Sub GETROMANNUMBER Lib "LEXIVOR.DLL" Alias "GETROMANNUMBER" (ByVal value As Integer, ByVal lpReturnString As String)
' @4 GETORDINALEXT: lpReturnString = Space$(LXV_GETORDINALEXT_SIZE) (3), trimmed at its first NUL
Public Declare PtrSafe Sub GETORDINALEXT Lib "LEXIVOR.DLL" Alias "GETORDINALEXT" (ByVal number As Integer, ByVal lpReturnString As String)
' @5 DECRYPT: lpString is changed in place, never longer. Over LXV_CIPHER_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail, and the shift can make a NUL: trim it at its first NUL
Public Declare PtrSafe Sub DECRYPT Lib "LEXIVOR.DLL" Alias "DECRYPT" (ByVal lpString As String, ByVal KeyCode As Integer)
' @6 ENCRYPT: lpString is changed in place, never longer. Over LXV_CIPHER_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail, and the shift can make a NUL: trim it at its first NUL
Public Declare PtrSafe Sub ENCRYPT Lib "LEXIVOR.DLL" Alias "ENCRYPT" (ByVal lpString As String, ByVal KeyCode As Integer)
' @7 GETTOKENCOUNT
Public Declare PtrSafe Function GETTOKENCOUNT Lib "LEXIVOR.DLL" Alias "GETTOKENCOUNT" (ByVal lpString As String, ByVal lpDelimiters As String) As Integer
' @8 GETTOKEN: lpReturn = Space$(LXV_GETTOKEN_SIZE) (1024), trimmed at its first NUL
Public Declare PtrSafe Sub GETTOKEN Lib "LEXIVOR.DLL" Alias "GETTOKEN" (ByVal lpString As String, ByVal lpDelimiters As String, ByVal TokenNumber As Integer, ByVal lpReturn As String)
' @9 WORDCOLOR
Public Declare PtrSafe Function WORDCOLOR Lib "LEXIVOR.DLL" Alias "WORDCOLOR" (ByVal ColorWord As String) As Long
' @10 TONAME: lpString is changed in place, never longer. Over LXV_NAME_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail: trim it at its first NUL
Public Declare PtrSafe Sub TONAME Lib "LEXIVOR.DLL" Alias "TONAME" (ByVal lpString As String)
' @11 JUSTIFYLINE
Public Declare PtrSafe Sub JUSTIFYLINE Lib "LEXIVOR.DLL" Alias "JUSTIFYLINE" (ByVal TheHDC As LongPtr, ByVal CurrentX As Integer, ByVal CurrentY As Integer, ByVal TheWidth As Integer, ByVal lpString As String)
' @12 SUPERPRINT
Public Declare PtrSafe Sub SUPERPRINT Lib "LEXIVOR.DLL" Alias "SUPERPRINT" (ByVal dc As LongPtr, ByVal Xstart As Integer, ByVal Ystart As Integer, ByVal TheString As String, ByVal TheFontName As String, ByVal TheStyleWord As String, ByVal The3DStyleWord As String, ByVal AlignmentWord As String, ByVal PointSize As Integer, ByVal TheColor As Long, ByVal ShadowColor As Long, ByVal TheRotation As Integer)
' @13 COUNTBREAKS
Public Declare PtrSafe Function COUNTBREAKS Lib "LEXIVOR.DLL" Alias "COUNTBREAKS" (ByVal lpString As String) As Integer
' @14 COUNTWORDS
Public Declare PtrSafe Function COUNTWORDS Lib "LEXIVOR.DLL" Alias "COUNTWORDS" (ByVal lpString As String) As Integer
' @15 GETSTATEOFKEY
Public Declare PtrSafe Function GETSTATEOFKEY Lib "LEXIVOR.DLL" Alias "GETSTATEOFKEY" (ByVal lpString As String) As Integer
' @16 REVERSESTRING: lpString is changed in place, never longer
Public Declare PtrSafe Sub REVERSESTRING Lib "LEXIVOR.DLL" Alias "REVERSESTRING" (ByVal lpString As String)
' @17 FULLFILENAMEFROMPATH: lpString = Space$(LXV_FULLFILENAMEFROMPATH_SIZE) (17), trimmed at its first NUL
Public Declare PtrSafe Sub FULLFILENAMEFROMPATH Lib "LEXIVOR.DLL" Alias "FULLFILENAMEFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @18 FILENAMEONLYFROMPATH: lpString = Space$(LXV_FILENAMEONLYFROMPATH_SIZE) (17), trimmed at its first NUL
Public Declare PtrSafe Sub FILENAMEONLYFROMPATH Lib "LEXIVOR.DLL" Alias "FILENAMEONLYFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @19 DIRFROMPATH: lpString = Space$(LXV_DIRFROMPATH_SIZE) (66), trimmed at its first NUL
Public Declare PtrSafe Sub DIRFROMPATH Lib "LEXIVOR.DLL" Alias "DIRFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @20 DRIVEFROMPATH: lpString = Space$(LXV_DRIVEFROMPATH_SIZE) (14), trimmed at its first NUL
Public Declare PtrSafe Sub DRIVEFROMPATH Lib "LEXIVOR.DLL" Alias "DRIVEFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @21 EXTFROMPATH: lpString = Space$(LXV_EXTFROMPATH_SIZE) (18), trimmed at its first NUL
Public Declare PtrSafe Sub EXTFROMPATH Lib "LEXIVOR.DLL" Alias "EXTFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @22 GETLEXIVORVERSION
Public Declare PtrSafe Function GETLEXIVORVERSION Lib "LEXIVOR.DLL" Alias "GETLEXIVORVERSION" () As Integer
' @6 ENCRYPT over a Byte array that ends in a 0 byte, passed as its first
' element: every byte survives, whatever the system code page
Public Declare PtrSafe Sub ENCRYPTBYTES Lib "LEXIVOR.DLL" Alias "ENCRYPT" (ByRef lpString As Byte, ByVal KeyCode As Integer)
' @5 DECRYPT over a Byte array that ends in a 0 byte, passed as its first
' element: every byte survives, whatever the system code page
Public Declare PtrSafe Sub DECRYPTBYTES Lib "LEXIVOR.DLL" Alias "DECRYPT" (ByRef lpString As Byte, ByVal KeyCode As Integer)
' The same function reached by its ordinal instead of its name:
' Public Declare PtrSafe Sub WordNumberByOrdinal Lib "LEXIVOR.DLL" Alias "#2" (ByVal lpAmount As String, ByVal lpReturnString As String)
#Else
' @1 WEP
Public Declare Function WEP Lib "LEXIVOR.DLL" Alias "WEP" (ByVal reason As Integer) As Integer
' @2 GETWORDNUMBER: lpReturnString = Space$(LXV_GETWORDNUMBER_SIZE) (190), trimmed at its first NUL
Public Declare Sub GETWORDNUMBER Lib "LEXIVOR.DLL" Alias "GETWORDNUMBER" (ByVal lpAmount As String, ByVal lpReturnString As String)
' @3 GETROMANNUMBER: lpReturnString = Space$(LXV_GETROMANNUMBER_SIZE) (44), trimmed at its first NUL
Public Declare Sub GETROMANNUMBER Lib "LEXIVOR.DLL" Alias "GETROMANNUMBER" (ByVal value As Integer, ByVal lpReturnString As String)
' @4 GETORDINALEXT: lpReturnString = Space$(LXV_GETORDINALEXT_SIZE) (3), trimmed at its first NUL
Public Declare Sub GETORDINALEXT Lib "LEXIVOR.DLL" Alias "GETORDINALEXT" (ByVal number As Integer, ByVal lpReturnString As String)
' @5 DECRYPT: lpString is changed in place, never longer. Over LXV_CIPHER_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail, and the shift can make a NUL: trim it at its first NUL
Public Declare Sub DECRYPT Lib "LEXIVOR.DLL" Alias "DECRYPT" (ByVal lpString As String, ByVal KeyCode As Integer)
' @6 ENCRYPT: lpString is changed in place, never longer. Over LXV_CIPHER_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail, and the shift can make a NUL: trim it at its first NUL
Public Declare Sub ENCRYPT Lib "LEXIVOR.DLL" Alias "ENCRYPT" (ByVal lpString As String, ByVal KeyCode As Integer)
' @7 GETTOKENCOUNT
Public Declare Function GETTOKENCOUNT Lib "LEXIVOR.DLL" Alias "GETTOKENCOUNT" (ByVal lpString As String, ByVal lpDelimiters As String) As Integer
' @8 GETTOKEN: lpReturn = Space$(LXV_GETTOKEN_SIZE) (1024), trimmed at its first NUL
Public Declare Sub GETTOKEN Lib "LEXIVOR.DLL" Alias "GETTOKEN" (ByVal lpString As String, ByVal lpDelimiters As String, ByVal TokenNumber As Integer, ByVal lpReturn As String)
' @9 WORDCOLOR
Public Declare Function WORDCOLOR Lib "LEXIVOR.DLL" Alias "WORDCOLOR" (ByVal ColorWord As String) As Long
' @10 TONAME: lpString is changed in place, never longer. Over LXV_NAME_TEXT_MAX (240) characters it reads "String Too Long", a NUL and the old tail: trim it at its first NUL
Public Declare Sub TONAME Lib "LEXIVOR.DLL" Alias "TONAME" (ByVal lpString As String)
' @11 JUSTIFYLINE
Public Declare Sub JUSTIFYLINE Lib "LEXIVOR.DLL" Alias "JUSTIFYLINE" (ByVal TheHDC As Long, ByVal CurrentX As Integer, ByVal CurrentY As Integer, ByVal TheWidth As Integer, ByVal lpString As String)
' @12 SUPERPRINT
Public Declare Sub SUPERPRINT Lib "LEXIVOR.DLL" Alias "SUPERPRINT" (ByVal dc As Long, ByVal Xstart As Integer, ByVal Ystart As Integer, ByVal TheString As String, ByVal TheFontName As String, ByVal TheStyleWord As String, ByVal The3DStyleWord As String, ByVal AlignmentWord As String, ByVal PointSize As Integer, ByVal TheColor As Long, ByVal ShadowColor As Long, ByVal TheRotation As Integer)
' @13 COUNTBREAKS
Public Declare Function COUNTBREAKS Lib "LEXIVOR.DLL" Alias "COUNTBREAKS" (ByVal lpString As String) As Integer
' @14 COUNTWORDS
Public Declare Function COUNTWORDS Lib "LEXIVOR.DLL" Alias "COUNTWORDS" (ByVal lpString As String) As Integer
' @15 GETSTATEOFKEY
Public Declare Function GETSTATEOFKEY Lib "LEXIVOR.DLL" Alias "GETSTATEOFKEY" (ByVal lpString As String) As Integer
' @16 REVERSESTRING: lpString is changed in place, never longer
Public Declare Sub REVERSESTRING Lib "LEXIVOR.DLL" Alias "REVERSESTRING" (ByVal lpString As String)
' @17 FULLFILENAMEFROMPATH: lpString = Space$(LXV_FULLFILENAMEFROMPATH_SIZE) (17), trimmed at its first NUL
Public Declare Sub FULLFILENAMEFROMPATH Lib "LEXIVOR.DLL" Alias "FULLFILENAMEFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @18 FILENAMEONLYFROMPATH: lpString = Space$(LXV_FILENAMEONLYFROMPATH_SIZE) (17), trimmed at its first NUL
Public Declare Sub FILENAMEONLYFROMPATH Lib "LEXIVOR.DLL" Alias "FILENAMEONLYFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @19 DIRFROMPATH: lpString = Space$(LXV_DIRFROMPATH_SIZE) (66), trimmed at its first NUL
Public Declare Sub DIRFROMPATH Lib "LEXIVOR.DLL" Alias "DIRFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @20 DRIVEFROMPATH: lpString = Space$(LXV_DRIVEFROMPATH_SIZE) (14), trimmed at its first NUL
Public Declare Sub DRIVEFROMPATH Lib "LEXIVOR.DLL" Alias "DRIVEFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @21 EXTFROMPATH: lpString = Space$(LXV_EXTFROMPATH_SIZE) (18), trimmed at its first NUL
Public Declare Sub EXTFROMPATH Lib "LEXIVOR.DLL" Alias "EXTFROMPATH" (ByVal lpPath As String, ByVal lpString As String)
' @22 GETLEXIVORVERSION
Public Declare Function GETLEXIVORVERSION Lib "LEXIVOR.DLL" Alias "GETLEXIVORVERSION" () As Integer
' @6 ENCRYPT over a Byte array that ends in a 0 byte, passed as its first
' element: every byte survives, whatever the system code page
Public Declare Sub ENCRYPTBYTES Lib "LEXIVOR.DLL" Alias "ENCRYPT" (ByRef lpString As Byte, ByVal KeyCode As Integer)
' @5 DECRYPT over a Byte array that ends in a 0 byte, passed as its first
' element: every byte survives, whatever the system code page
Public Declare Sub DECRYPTBYTES Lib "LEXIVOR.DLL" Alias "DECRYPT" (ByRef lpString As Byte, ByVal KeyCode As Integer)
' The same function reached by its ordinal instead of its name:
' Public Declare Sub WordNumberByOrdinal Lib "LEXIVOR.DLL" Alias "#2" (ByVal lpAmount As String, ByVal lpReturnString As String)
#End If
