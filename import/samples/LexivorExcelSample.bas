Attribute VB_Name = "LexivorExcelSample"
' LEXIVOR.DLL from Excel, 32-bit or 64-bit: save the workbook in the folder
' of the Windows package (beside its x86 and x64 folders), import
' vb\LexivorWrappers.bas and this module (File, Import File in the Visual
' Basic editor), and run LexivorDemo.
Option Explicit

#If VBA7 Then
Private Declare PtrSafe Function GetDC Lib "user32" Alias "GetDC" (ByVal hWnd As LongPtr) As LongPtr
Private Declare PtrSafe Function ReleaseDC Lib "user32" Alias "ReleaseDC" (ByVal hWnd As LongPtr, ByVal hDC As LongPtr) As Long
#Else
Private Declare Function GetDC Lib "user32" Alias "GetDC" (ByVal hWnd As Long) As Long
Private Declare Function ReleaseDC Lib "user32" Alias "ReleaseDC" (ByVal hWnd As Long, ByVal hDC As Long) As Long
#End If

' Words an amount, splits a path and counts words into the active sheet,
' then draws on Excel's window.
Public Sub LexivorDemo()
    Const Path As String = "C:\DATA\LETTERS\SMITH.DOC"
    If Not LexivorLoad(ThisWorkbook.Path) Then
        MsgBox "LEXIVOR.DLL is not in " & ThisWorkbook.Path & "\x86 or \x64.", vbExclamation
        Exit Sub
    End If
    With ActiveSheet
        .Range("A1").Value = "1234.56 in words"
        .Range("B1").Value = LexAmountInWords(1234.56)
        .Range("A2").Value = "Drive"
        .Range("B2").Value = LexDriveFromPath(Path)
        .Range("A3").Value = "Directory"
        .Range("B3").Value = LexDirFromPath(Path)
        .Range("A4").Value = "File name"
        .Range("B4").Value = LexFullFileName(Path)
        .Range("A5").Value = "Extension"
        .Range("B5").Value = LexExtFromPath(Path)
        .Range("A6").Value = "Words in ""to be or not to be"""
        .Range("B6").Value = LexCountWords("to be or not to be")
        .Range("A7").Value = "Version"
        .Range("B7").Value = LexVersion()
    End With
    DrawOnExcelWindow
End Sub

' Draws on the device context of Excel's main window. Windows repaints the
' window over it at its next redraw: a sample, not a way to decorate a sheet.
Private Sub DrawOnExcelWindow()
#If VBA7 Then
    Dim ExcelWindow As LongPtr, DC As LongPtr
#Else
    Dim ExcelWindow As Long, DC As Long
#End If
    ExcelWindow = Application.hWnd
    DC = GetDC(ExcelWindow)
    If DC = 0 Then Exit Sub
    LexSuperPrint DC, 40, 120, "LEXIVOR", "Arial", "bold", "raised", "left", 28, vbRed, vbButtonShadow, 0
    LexJustifyLine DC, 40, 180, 360, "This line is justified to three hundred and sixty pixels."
    ReleaseDC ExcelWindow, DC
End Sub
