Attribute VB_Name = "LEXIVOR"
' LEXIVOR.DLL for Visual Basic and VBA: the Declare statements of its 22
' functions. Made from src/frame/exports.txt (cmake -P cmake/write_vb_declares.cmake).
'
' Put LEXIVOR.DLL (32-bit or 64-bit, as your Office or program is) beside
' your program or in a folder of the PATH. Text goes in as String, and a
' function that answers text writes it into a String you pass, which must be
' long enough beforehand, for example:
'     Dim Result As String
'     Result = Space$(256)
'     DIRFROMPATH "C:\DIR\NAME.EXT", Result
'     Result = Left$(Result, InStr(Result, vbNullChar) - 1)   ' "\DIR\"
' Integer is the 16-bit int of every count and number, Long a colour.
Option Explicit

#If VBA7 Then
Public Declare PtrSafe Function WEP Lib "LEXIVOR.DLL" (ByVal reason As Integer) As Integer
Public Declare PtrSafe Sub GETWORDNUMBER Lib "LEXIVOR.DLL" (ByVal lpAmount As String, ByVal lpReturnString As String)
Public Declare PtrSafe Sub GETROMANNUMBER Lib "LEXIVOR.DLL" (ByVal value As Integer, ByVal lpReturnString As String)
Public Declare PtrSafe Sub GETORDINALEXT Lib "LEXIVOR.DLL" (ByVal number As Integer, ByVal lpReturnString As String)
Public Declare PtrSafe Sub DECRYPT Lib "LEXIVOR.DLL" (ByVal lpString As String, ByVal KeyCode As Integer)
Public Declare PtrSafe Sub ENCRYPT Lib "LEXIVOR.DLL" (ByVal lpString As String, ByVal KeyCode As Integer)
Public Declare PtrSafe Function GETTOKENCOUNT Lib "LEXIVOR.DLL" (ByVal lpString As String, ByVal lpDelimiters As String) As Integer
Public Declare PtrSafe Sub GETTOKEN Lib "LEXIVOR.DLL" (ByVal lpString As String, ByVal lpDelimiters As String, ByVal TokenNumber As Integer, ByVal lpReturn As String)
Public Declare PtrSafe Function WORDCOLOR Lib "LEXIVOR.DLL" (ByVal ColorWord As String) As Long
Public Declare PtrSafe Sub TONAME Lib "LEXIVOR.DLL" (ByVal lpString As String)
Public Declare PtrSafe Sub JUSTIFYLINE Lib "LEXIVOR.DLL" (ByVal TheHDC As LongPtr, ByVal CurrentX As Integer, ByVal CurrentY As Integer, ByVal TheWidth As Integer, ByVal lpString As String)
Public Declare PtrSafe Sub SUPERPRINT Lib "LEXIVOR.DLL" (ByVal dc As LongPtr, ByVal Xstart As Integer, ByVal Ystart As Integer, ByVal TheString As String, ByVal TheFontName As String, ByVal TheStyleWord As String, ByVal The3DStyleWord As String, ByVal AlignmentWord As String, ByVal PointSize As Integer, ByVal TheColor As Long, ByVal ShadowColor As Long, ByVal TheRotation As Integer)
Public Declare PtrSafe Function COUNTBREAKS Lib "LEXIVOR.DLL" (ByVal lpString As String) As Integer
Public Declare PtrSafe Function COUNTWORDS Lib "LEXIVOR.DLL" (ByVal lpString As String) As Integer
Public Declare PtrSafe Function GETSTATEOFKEY Lib "LEXIVOR.DLL" (ByVal lpString As String) As Integer
Public Declare PtrSafe Sub REVERSESTRING Lib "LEXIVOR.DLL" (ByVal lpString As String)
Public Declare PtrSafe Sub FULLFILENAMEFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare PtrSafe Sub FILENAMEONLYFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare PtrSafe Sub DIRFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare PtrSafe Sub DRIVEFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare PtrSafe Sub EXTFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare PtrSafe Function GETLEXIVORVERSION Lib "LEXIVOR.DLL" () As Integer
' The same function reached by its ordinal instead of its name:
' Public Declare PtrSafe Sub WordNumberByOrdinal Lib "LEXIVOR.DLL" Alias "#2" (ByVal lpAmount As String, ByVal lpReturnString As String)
#Else
Public Declare Function WEP Lib "LEXIVOR.DLL" (ByVal reason As Integer) As Integer
Public Declare Sub GETWORDNUMBER Lib "LEXIVOR.DLL" (ByVal lpAmount As String, ByVal lpReturnString As String)
Public Declare Sub GETROMANNUMBER Lib "LEXIVOR.DLL" (ByVal value As Integer, ByVal lpReturnString As String)
Public Declare Sub GETORDINALEXT Lib "LEXIVOR.DLL" (ByVal number As Integer, ByVal lpReturnString As String)
Public Declare Sub DECRYPT Lib "LEXIVOR.DLL" (ByVal lpString As String, ByVal KeyCode As Integer)
Public Declare Sub ENCRYPT Lib "LEXIVOR.DLL" (ByVal lpString As String, ByVal KeyCode As Integer)
Public Declare Function GETTOKENCOUNT Lib "LEXIVOR.DLL" (ByVal lpString As String, ByVal lpDelimiters As String) As Integer
Public Declare Sub GETTOKEN Lib "LEXIVOR.DLL" (ByVal lpString As String, ByVal lpDelimiters As String, ByVal TokenNumber As Integer, ByVal lpReturn As String)
Public Declare Function WORDCOLOR Lib "LEXIVOR.DLL" (ByVal ColorWord As String) As Long
Public Declare Sub TONAME Lib "LEXIVOR.DLL" (ByVal lpString As String)
Public Declare Sub JUSTIFYLINE Lib "LEXIVOR.DLL" (ByVal TheHDC As Long, ByVal CurrentX As Integer, ByVal CurrentY As Integer, ByVal TheWidth As Integer, ByVal lpString As String)
Public Declare Sub SUPERPRINT Lib "LEXIVOR.DLL" (ByVal dc As Long, ByVal Xstart As Integer, ByVal Ystart As Integer, ByVal TheString As String, ByVal TheFontName As String, ByVal TheStyleWord As String, ByVal The3DStyleWord As String, ByVal AlignmentWord As String, ByVal PointSize As Integer, ByVal TheColor As Long, ByVal ShadowColor As Long, ByVal TheRotation As Integer)
Public Declare Function COUNTBREAKS Lib "LEXIVOR.DLL" (ByVal lpString As String) As Integer
Public Declare Function COUNTWORDS Lib "LEXIVOR.DLL" (ByVal lpString As String) As Integer
Public Declare Function GETSTATEOFKEY Lib "LEXIVOR.DLL" (ByVal lpString As String) As Integer
Public Declare Sub REVERSESTRING Lib "LEXIVOR.DLL" (ByVal lpString As String)
Public Declare Sub FULLFILENAMEFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare Sub FILENAMEONLYFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare Sub DIRFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare Sub DRIVEFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare Sub EXTFROMPATH Lib "LEXIVOR.DLL" (ByVal lpPath As String, ByVal lpString As String)
Public Declare Function GETLEXIVORVERSION Lib "LEXIVOR.DLL" () As Integer
' The same function reached by its ordinal instead of its name:
' Public Declare Sub WordNumberByOrdinal Lib "LEXIVOR.DLL" Alias "#2" (ByVal lpAmount As String, ByVal lpReturnString As String)
#End If
