* Shows the sum of the four bytes of TABLE on the display.
REDIS   EQU     $FCBC
OUTBYT  EQU     $FE20

        ORG     $0000
START   JSR     REDIS           ; write from the leftmost digit
        LDX     #TABLE
        CLRA
LOOP    ADDA    0,X             ; add the next byte
        INX
        CPX     #TABLE+3        ; past the last byte?
        BNE     LOOP
        STAA    SUM
        JSR     OUTBYT          ; show the sum
DONE    BRA     DONE            ; and keep it there
TABLE   FCB     $10,$20,$30,$40
SUM     RMB     1
        END
