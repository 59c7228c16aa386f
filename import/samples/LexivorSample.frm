VERSION 5.00
Begin VB.Form frmLexivor 
   Caption         =   "LEXIVOR sample"
   ClientHeight    =   5160
   ClientLeft      =   60
   ClientTop       =   450
   ClientWidth     =   6240
   LinkTopic       =   "Form1"
   ScaleHeight     =   5160
   ScaleWidth      =   6240
   StartUpPosition =   3  'Windows Default
   Begin VB.TextBox txtAmount 
      Height          =   315
      Left            =   1320
      TabIndex        =   1
      Text            =   "1234.56"
      Top             =   120
      Width           =   3495
   End
   Begin VB.TextBox txtPath 
      Height          =   315
      Left            =   1320
      TabIndex        =   3
      Text            =   "C:\DATA\LETTERS\SMITH.DOC"
      Top             =   540
      Width           =   3495
   End
   Begin VB.TextBox txtWords 
      Height          =   315
      Left            =   1320
      TabIndex        =   5
      Text            =   "to be or not to be"
      Top             =   960
      Width           =   3495
   End
   Begin VB.CommandButton cmdShow 
      Caption         =   "&Show"
      Default         =   -1  'True
      Height          =   375
      Left            =   4920
      TabIndex        =   6
      Top             =   120
      Width           =   1215
   End
   Begin VB.PictureBox picDraw 
      AutoRedraw      =   -1  'True
      Height          =   1695
      Left            =   120
      ScaleHeight     =   109
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   397
      TabIndex        =   8
      Top             =   3360
      Width           =   6015
   End
   Begin VB.Label lblResult 
      Height          =   1815
      Left            =   120
      TabIndex        =   7
      Top             =   1440
      Width           =   6015
   End
   Begin VB.Label lblAmount 
      Caption         =   "&Amount"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   150
      Width           =   1095
   End
   Begin VB.Label lblPath 
      Caption         =   "&Path"
      Height          =   255
      Left            =   120
      TabIndex        =   2
      Top             =   570
      Width           =   1095
   End
   Begin VB.Label lblWords 
      Caption         =   "&Text"
      Height          =   255
      Left            =   120
      TabIndex        =   4
      Top             =   990
      Width           =   1095
   End
End
Attribute VB_Name = "frmLexivor"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
' LEXIVOR.DLL from Visual Basic 6: words an amount, splits a path, counts
' words, and draws with SUPERPRINT and JUSTIFYLINE on a PictureBox's hDC.
Option Explicit

Private Sub Form_Load()
    ' Run from the package (vb\samples), the DLL is two folders up, in x86;
    ' a compiled program finds the LEXIVOR.DLL beside it without this.
    LexivorLoad App.Path & "\..\.."
End Sub

Private Sub cmdShow_Click()
    Dim Path As String
    Path = txtPath.Text
    lblResult.Caption = "In words: " & LexAmountInWords(txtAmount.Text) & vbCrLf & _
        "Drive: " & LexDriveFromPath(Path) & vbCrLf & _
        "Directory: " & LexDirFromPath(Path) & vbCrLf & _
        "File name: " & LexFullFileName(Path) & vbCrLf & _
        "Extension: " & LexExtFromPath(Path) & vbCrLf & _
        "Words: " & LexCountWords(txtWords.Text)
    ' AutoRedraw draws into the picture's own memory, shown at Refresh; the
    ' default ForeColor is the system colour vbButtonText, which
    ' LexSuperPrint turns into RGB.
    picDraw.Cls
    LexSuperPrint picDraw.hDC, 8, 8, txtWords.Text, "Arial", "bold", "raised", "left", 18, picDraw.ForeColor, vbButtonShadow, 0
    LexJustifyLine picDraw.hDC, 8, 64, picDraw.ScaleWidth - 16, "This line is justified to the width of the picture."
    picDraw.Refresh
End Sub
