; CRC-16 (polynomial 1021, initial value FFFF) of the 32 bytes at 0080, worked out again and
; again: the interpreter benchmarks' program in RAM. Each pass leaves the CRC at 0060-0061.
; Run it from 0000 with SP at 00C0.
COUNT   EQU     $0070           ; the bits left of the byte (extended: DEC has no direct form)

START   LDX     #$0080
        LDAA    #$FF            ; A:B is the CRC, high byte in A
        LDAB    #$FF
NEXT    EORA    0,X             ; the next byte into the high byte
        PSHB
        LDAB    #8
        STAB    COUNT
        PULB
BIT     ASLB                    ; the CRC one bit left...
        ROLA
        BCC     NOXOR
        EORA    #$10            ; ...and the polynomial in when a 1 fell out
        EORB    #$21
NOXOR   DEC     COUNT
        BNE     BIT
        INX
        CPX     #$00A0
        BNE     NEXT
        STAA    $60
        STAB    $61
        BRA     START
        END
