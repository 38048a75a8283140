; Shows CAFE on the display, then waits.
OUTSTO  EQU     $FD8D           ; monitor routine: shows the patterns that follow the JSR

        ORG     $0000
START   JSR     OUTSTO
        FCB     $4E,$77,$47,$4F ; C A F E
        FCB     $00,$00         ; two blank digits
        FCB     $80             ; the end: a lone point, past the last digit
STOP    BRA     STOP
        END
