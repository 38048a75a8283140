****************************************************************************************
* Kobalux monitor: the built-in ROM of the trainer, FC00-FFFF.
*
* Written from scratch for Kobalux. It drives the six LED digits and the hex keypad,
* lets the user examine and change memory and registers, run a program, step through
* it one instruction at a time and stop it at breakpoints, and offers ten display and
* keypad routines at fixed addresses for user programs.
*
* The processor has no NMI and no IRQ here, so single steps and breakpoints are done
* in software: the monitor puts a temporary SWI where the program is to stop, starts
* it with RTI, and takes the SWI out again when it comes back.
*
* Conventions
*   In, Out   what a routine reads and what it leaves behind.
*   Keeps     registers it gives back unchanged; every other register may change.
*   Stack     the most it uses of its caller's stack, its own return address included.
* The ten entry points for user programs keep every register they do not return a
* value in, CC included (ENCODE returns its answer in C), and use at most 6 bytes of
* the caller's stack besides the 2 that hold their return address (so "Stack 8" at
* most). Each is a thin wrapper (SAVE ... RESTOR) around the internal routine that
* does the work. SAVE keeps the caller's registers in a save area that
* lies over the user register frame, which only matters while the monitor itself
* runs; so the monitor never calls the wrappers, only the routines inside them.
*
* The image is exactly FC00-FFFF. Each fixed entry point opens a section with ORG; the
* assembler stops with an error when a section grows into the next one.
****************************************************************************************

****************************************************************************************
* Hardware
****************************************************************************************
KEYR0   EQU     $C006           ; keypad row: keys D A 7 4 1 0 on bits 0-5, 0 = down
KEYR1   EQU     $C005           ; keys E B 8 5 2 on bits 0-4
KEYR2   EQU     $C003           ; keys F C 9 6 3 on bits 0-4
DIGLFT  EQU     $C16F           ; decimal-point latch of the leftmost digit
DIGEND  EQU     $0F             ; low byte of DIGADD once all six digits are written

* Segment patterns: bit 0 g, 1 f, 2 e, 3 d, 4 c, 5 b, 6 a, 7 decimal point.
PBLANK  EQU     $00
PMINUS  EQU     $01
PDP     EQU     $80

OPSWI   EQU     $3F
OPJMP   EQU     $7E
OPRTS   EQU     $39

****************************************************************************************
* RAM. 0000-00C4 belongs to the user, 00C5-00FF to the monitor:
*
*   00C5        SAVCC   caller's CC, kept by SAVE
*   00C6-00C7   VALUE   the number last typed; scratch
*   00C8-00D4           the monitor's own stack (LDS #MSTACK)
*   00D5-00E0   BRKTAB  four breakpoints: address (0000 = free), the byte under it
*   00E1-00E7   UREGS   the user's registers CC B A XH XL PCH PCL, in the order an
*                       SWI leaves them in memory
*   00E8-00E9   USP     the user's stack pointer
*   00EA        STATE   what is planted in the user program (ST... bits)
*   00EB-00EC   ADDR    the address EXAM shows; scratch of the commands
*   00ED        MODE    the last command: 0, a register key 1-6, or MEXAM
*   00EE-00EF   T0 T1   scratch
*   00F0-00F1   DIGADD  display pointer: decimal-point latch of the next digit
*   00F2-00F3   TPTR    scratch pointer
*   00F4-00F6   SWIJMP  JMP SWIENT, written by every reset; the SWI vector points here
*   00F7-00F9           the user's IRQ jump slot: never written by the monitor
*   00FA-00FC   SSADR   where a single step stops (address, then the byte it covers)
*   00FD-00FF           the user's NMI jump slot: never written by the monitor
*
* While the user program runs, ADDR and MODE hold the second place a single step may
* stop at and the byte it covers: they are only the commands' scratch, and no entry
* point touches them.
****************************************************************************************
USTACK  EQU     $00C4           ; the user's stack pointer after reset
SAVCC   EQU     $C5
VALUE   EQU     $C6
MSTACK  EQU     $D4
BRKTAB  EQU     $D5
BRKEND  EQU     BRKTAB+12
UREGS   EQU     $E1
UCC     EQU     UREGS
UB      EQU     UREGS+1
UA      EQU     UREGS+2
UX      EQU     UREGS+3
UPC     EQU     UREGS+5
USP     EQU     $E8
STATE   EQU     $EA
ADDR    EQU     $EB
MODE    EQU     $ED
T0      EQU     $EE
T1      EQU     $EF
DIGADD  EQU     $F0
TPTR    EQU     $F2
SWIJMP  EQU     $F4
SSADR   EQU     $FA
SSOP    EQU     $FC
SSADR2  EQU     ADDR
SSOP2   EQU     MODE

* The entry points' save area, over the user register frame.
SAVA    EQU     UREGS
SAVB    EQU     UREGS+1
SAVX    EQU     UREGS+2

* STATE bits
STSTEP  EQU     $01             ; the single-step SWIs are planted
STBRK   EQU     $02             ; the breakpoints are planted
STCONT  EQU     $80             ; once the step is done, plant the breakpoints, go on

MEXAM   EQU     $0E             ; MODE after EXAM

****************************************************************************************
* Reset: the RESET key and power-on start here.
****************************************************************************************
        ORG     $FC00
RESET   LDS     #MSTACK
        BSR     UNPLNT          ; RESET may have cut short a run with SWIs planted
        LDAA    #OPJMP          ; 00F4: JMP SWIENT, where the SWI vector points
        STAA    SWIJMP
        LDX     #SWIENT
        STX     SWIJMP+1
        LDX     #BRKTAB         ; no breakpoints, user registers all 0
RES1    CLR     0,X
        INX
        CPX     #USP+2
        BNE     RES1
        LDAA    #USTACK
        STAA    USP+1           ; and the user's stack at 00C4
        LDX     #MSGUP          ; "CPU UP"
        JSR     LABEL

****************************************************************************************
* The command loop. It waits for a key and calls its command with B = the key; the
* command returns here (or jumps here: the loop resets the monitor's stack).
****************************************************************************************
CMDCLR  CLR     MODE            ; CHAN has nothing to work on
CMDLP   LDS     #MSTACK
        JSR     GETKEY
        TAB
        SUBA    #7
        BCS     CREG            ; 0-6
        ASLA                    ; TPTR = the table's page : 2 * (key - 7)...
        STAA    TPTR+1
        LDAA    #CMDTAB>>8
        STAA    TPTR
        LDX     TPTR
        LDX     CMDTAB&$FF,X    ; ...plus the rest of the table's address
        JSR     0,X
        BRA     CMDLP

* Keys 1-6: show a user register; CHAN after it changes that register. Key 0: nothing.
CREG    TSTB
        BEQ     CMDLP
        STAB    MODE
        JSR     SHOWRG
        BRA     CMDLP

* UNPLNT: put back the bytes under whatever STATE says is planted (the step's in the
*   reverse order of planting: both may be the same place).
*   Out: STATE = 0; A = what STATE was, N and Z set from it. Stack 5.
UNPLNT  LDAA    STATE
        PSHA
        LSRA                    ; STSTEP
        BCC     UNP1
        LDX     SSADR2
        LDAB    SSOP2
        STAB    0,X
        LDX     SSADR
        LDAB    SSOP
        STAB    0,X
UNP1    LSRA                    ; STBRK
        BCC     UNP2
        CLRA
        JSR     BRKALL
UNP2    CLR     STATE
        PULA
        TSTA
        RTS

****************************************************************************************
* The software interrupt: every SWI comes here through 00F4. It may be the program's
* own, a breakpoint, or one that a single step planted.
****************************************************************************************
SWIENT  LDX     #UREGS          ; take the frame off the user's stack
SWI1    PULA
        STAA    0,X
        INX
        CPX     #UREGS+7
        BNE     SWI1
        STS     USP             ; the user's SP as it was before the SWI
        LDS     #MSTACK
        LDX     UPC
        DEX
        STX     VALUE           ; the address of the SWI
        BSR     UNPLNT          ; A = what was planted
        BEQ     SWI3            ; nothing: the program's own SWI
        LDX     VALUE
        ASRA                    ; C = STSTEP; STCONT stays in bit 7
        BCS     SWI2            ; a step stops wherever an SWI came from
        LDAB    0,X
        CMPB    #OPSWI
        BEQ     SWI3            ; an SWI is still there: the program's own
SWI2    STX     UPC             ; one of ours: the program stands at it
        TSTA
        BMI     GO1             ; the step off a breakpoint is done: go on
        BNE     SWI3            ; A is 1 after a breakpoint, 0 after a step
        JSR     SHOWEX          ; a single step: "AAAA OO"
        BRA     CMDCLR
SWI3    LDX     #MSGPC          ; "PC.AAAA"
        JSR     SHOWLV
        BRA     CMDCLR

CMDTAB  FDB     CRTI            ; 7 RTI
        FDB     CSS             ; 8 SS
        FDB     CBR             ; 9 BR
        FDB     CAUTO           ; A AUTO
        FDB     CBACK           ; B BACK
        FDB     CCHAN           ; C CHAN
        FDB     CDO             ; D DO
        FDB     CEXAM           ; E EXAM
        FDB     CFWD            ; F FWD

* Texts, as segment patterns. A text ends with the first pattern that has the decimal
* point; one that must not show a point ends with a lone PDP, which falls after the
* sixth digit, where no latch takes it.
MSGUP   FCB     $4E,$67,$3E,PBLANK,$3E,$67,PDP  ; CPU UP

****************************************************************************************
* REDIS (FCBC): DIGADD <- C16F, so that the next digit written is the leftmost.
*   Keeps all. Stack 5.
****************************************************************************************
        ORG     $FCBC
REDIS   JSR     SAVE
        JSR     REDIS1
        JMP     RESTOR

* DO: ask for an address and run the user program there with the saved registers.
CDO     JSR     GETADR
        STX     UPC
* RTI: run the user program from its saved registers. Its first instruction always runs
* as a single step, and the breakpoints are planted only after it, so that a program
* standing on a breakpoint goes on instead of stopping at once.
CRTI    LDAA    #STCONT
        STAA    STATE
* SS: run one instruction of the user program, then show "AAAA OO". When neither place
* can take an SWI (the program stands in ROM), nothing stops it: it runs on.
CSS     BSR     NEXTPC          ; SSADR and SSADR2: where it may go
        LDX     SSADR
        JSR     PLANT
        STAA    SSOP
        LDX     SSADR2
        JSR     PLANT
        STAA    SSOP2
        INC     STATE           ; STSTEP (STATE was 0 or STCONT)
        BRA     RESUME
GO1     LDAA    #STBRK          ; RTI or DO: just run, with the breakpoints planted
        STAA    STATE
        JSR     BRKALL
* RESUME: load the user registers and continue at UPC, on the user's stack.
RESUME  LDS     USP
        LDX     #UREGS+7
RES3    DEX                     ; PCL first, CC last, as an SWI leaves them
        LDAA    0,X
        PSHA
        CPX     #UREGS
        BNE     RES3
        RTI

* NEXTPC: where can the instruction at UPC go next?
*   Out: SSADR = the next instruction in line; SSADR2 = where it may jump to, or SSADR
*   again when it does not jump. A JSR or BSR into ROM can only stop at SSADR, its
*   return address: the step goes over the call. After JMP, RTS and RTI the SWI at
*   SSADR is never reached. Changes A, B, X, T0. Stack 2.
NEXTPC  LDX     UPC
        LDAA    0,X
        STAA    T0              ; the opcode
* Its length: 00-1F and 30-5F one byte, 20-2F two; from 60 on three for 7x Bx Fx
* and for 8C 8E CE (CPX LDS LDX immediate), two for the rest.
        LDAB    #1
        CMPA    #$60
        BCC     NPH
        ANDA    #$F0
        CMPA    #$20
        BNE     NPL
        BRA     NP2
NPH     INCB
        COMA                    ; bits 4 and 5 both set, or $8C under mask $BD
        BITA    #$30
        BEQ     NP2
        ANDA    #$BD
        CMPA    #$31
        BNE     NPL
NP2     INCB
NPL     INX
        DECB
        BNE     NPL
        STX     SSADR           ; and, unless it jumps, SSADR2 too
        LDAA    T0
        TAB
        ANDB    #$EF            ; JSR AD/BD and JMP 6E/7E, indexed or extended
        CMPB    #$AD
        BEQ     NPJMP
        CMPB    #$6E
        BEQ     NPJMP
        TAB
        ANDB    #$FD            ; RTS 39 and RTI 3B
        CMPB    #OPRTS
        BEQ     NPRET
        CMPA    #$8D            ; BSR
        BEQ     NPREL
        ANDA    #$F0
        CMPA    #$20
        BNE     NPSET
NPREL   LDX     UPC             ; a branch: the signed offset from the next one in line
        LDAA    1,X
        LDX     SSADR
        TSTA
        BPL     NPADD
NPSUB   DEX
        INCA
        BNE     NPSUB
        BRA     NPSET
NPIDX   LDAA    1,X             ; indexed: the user's X plus the offset
        LDX     UX
NPADD   TSTA
        BEQ     NPSET
NPADD1  INX
        DECA
        BNE     NPADD1
NPSET   STX     SSADR2
        RTS
NPJMP   LDX     UPC
        BITA    #$10
        BEQ     NPIDX
        LDX     1,X             ; extended
        BRA     NPSET
NPRET   LDX     USP
        BITA    #2
        BEQ     NPRTS
        LDX     6,X             ; RTI: the PC in the frame on the user's stack
        BRA     NPSET
NPRTS   LDX     1,X             ; RTS: the return address on the user's stack
        BRA     NPSET

* BACK: the previous address; EXAM stays on.
CBACK   LDX     ADDR
        DEX
        JMP     SHOWEX

****************************************************************************************
* DSPLAY (FD7B): shows B bytes from X as hex, two digits each, from DIGADD on.
*   In: B count (0 counts as 256), X address. Out: DIGADD moved. Keeps all. Stack 8.
****************************************************************************************
        ORG     $FD7B
DSPLAY  JSR     SAVE
        JSR     PUTBYS
        JMP     RESTOR

* REDIS1: DIGADD <- C16F. Keeps B, X. Stack 2.
REDIS1  LDAA    #DIGLFT>>8
        STAA    DIGADD
        LDAA    #DIGLFT&$FF
        STAA    DIGADD+1
        RTS

****************************************************************************************
* OUTSTO (FD8D): REDIS, then OUTSTR.
* OUTSTR (FE52 jumps to OSTR0): writes the patterns that follow the JSR, one digit
*   each, up to and including one with bit 7 set, and returns to the byte after it.
*   Out: DIGADD moved. Keeps all. Stack 6.
****************************************************************************************
        ORG     $FD8D
OUTSTO  JSR     SAVE
        BSR     REDIS1
        BRA     OSTR1
OSTR0   JSR     SAVE
OSTR1   TSX                     ; the return address is the first pattern
        LDX     0,X
        JSR     PUTSTR
        INS                     ; the byte after the last one is where to return
        INS
        LDAA    TPTR+1
        PSHA
        LDAA    TPTR
        PSHA
        JMP     RESTOR

* PLANT: put an SWI at X, if X is RAM.
*   Out: A = the byte that was there; C clear when the SWI is in place, C set when it
*   did not stay. Keeps B, X. Stack 3.
PLANT   LDAA    0,X
        PSHA
        LDAA    #OPSWI
        STAA    0,X
        CMPA    0,X             ; equal leaves C clear
        PULA
        BEQ     PLANT1
        SEC
PLANT1  RTS

MSGBR   FCB     $1F,$05+PDP                     ; br.
MSGCLR  FCB     PMINUS,PMINUS+PDP               ; --.

****************************************************************************************
* ENCODE (FDBB): scans the keypad once.
*   Out: C set and A = the key (0-F) when one is down (of several, the lowest bit of
*   the first row wins); C clear and A unchanged when none is. Keeps B, X. Stack 2.
* Row C006 bit n is key 13-3n (bit 5: key 0), C005 bit n key 14-3n, C003 15-3n.
****************************************************************************************
        ORG     $FDBB
ENCODE  STAB    T0
        LDAB    KEYR0
        COMB                    ; a key that is down reads 1; the fixed 1s read 0
        BNE     ENC0
        LDAB    KEYR1
        COMB
        BNE     ENC1
        LDAB    KEYR2
        COMB
        BNE     ENC2
        LDAB    T0              ; none
        CLC
        RTS
ENC0    LDAA    #13
        FCB     $8C             ; CPX #: skips the next LDAA
ENC1    LDAA    #14
        FCB     $8C
ENC2    LDAA    #15
ENC3    LSRB                    ; three less for each bit below the lowest one set
        BCS     ENC4
        SUBA    #3
        BRA     ENC3
ENC4    TSTA
        BPL     ENC5
        CLRA                    ; C006 bit 5 counted down to -2: key 0
ENC5    LDAB    T0
        SEC
        RTS

* GETKEY: wait for a key to be pressed and released. Out: A = the key. Keeps B, X.
*   Stack 4.
GETKEY  BSR     ENCODE
        BCC     GETKEY
GETK1   BSR     ENCODE          ; A keeps the key: ENCODE leaves it alone when none
        BCS     GETK1           ; is down
        RTS

****************************************************************************************
* INCH (FDF4): waits until a key is pressed and released.
*   Out: A = the key, 0-F. Keeps B, X, CC. Stack 6.
****************************************************************************************
        ORG     $FDF4
INCH    BSR     SAVE
        BSR     GETKEY
        BRA     RESTRA

* GETADR: ask for a four-digit address from the left ("----  "). Out: X = VALUE;
*   MODE = 0, so that CHAN has nothing to work on after BR.
GETADR  CLR     MODE
        BSR     REDIS1
        LDAB    #4
        BRA     GETNUM

* EXAM: ask for an address, show it and the byte there ("FC00 8E").
CEXAM   BSR     GETADR
        JMP     SHOWEX


****************************************************************************************
* IHB (FE09): reads two keys as one hex byte, high digit first, showing each digit at
*   DIGADD as it is typed. Out: A = the byte; DIGADD moved. Keeps B, X, CC. Stack 8.
****************************************************************************************
        ORG     $FE09
IHB     BSR     SAVE
        LDAB    #2
        BSR     READN
        LDAA    VALUE+1
        BRA     RESTRA

* AUTO: ask for an address, then store byte after byte ("AAAA --") until RESET.
CAUTO   BSR     GETADR
AUTO1   STX     ADDR
        JSR     ENTBYT
        INX
        BRA     AUTO1

****************************************************************************************
* OUTBYT (FE20): shows A as two hex digits at DIGADD, high digit first.
*   Out: DIGADD moved. Keeps all. Stack 6.
****************************************************************************************
        ORG     $FE20
OUTBYT  BSR     SAVE
        BSR     PUTBYT
        BRA     RESTOR

****************************************************************************************
* OUTHEX (FE28): shows the low four bits of A as one hex digit at DIGADD.
*   Out: DIGADD moved. Keeps all. Stack 5.
****************************************************************************************
        ORG     $FE28
OUTHEX  BSR     SAVE
        BSR     PUTHEX
        BRA     RESTOR

* SAVE: keep the caller's A, B, X and CC for RESTOR. Keeps A, B, X. Stack 3: with the
*   entry point's own return address, 5.
SAVE    PSHA
        TPA
        STAA    SAVCC
        PULA
        STAA    SAVA
        STAB    SAVB
        STX     SAVX
        RTS

****************************************************************************************
* OUTCH (FE3A): writes the segment pattern in A to the digit at DIGADD, then moves
*   DIGADD one digit right (-$10). Keeps all. Stack 5.
****************************************************************************************
        ORG     $FE3A
OUTCH   BSR     SAVE
        BSR     PUTCH           ; and on into RESTOR

* RESTOR: give back what SAVE kept and return from the entry point.
* RESTRA: the same, but A keeps its value: the entry point's result.
RESTOR  LDAA    SAVA
RESTRA  LDAB    SAVB
        LDX     SAVX
        PSHA
        LDAA    SAVCC
        TAP
        PULA                    ; PULA leaves the flags alone
        RTS

* FWD: the next address; EXAM stays on.
CFWD    LDX     ADDR
        INX
        BRA     SHOWEX

****************************************************************************************
* OUTSTR (FE52)
****************************************************************************************
        ORG     $FE52
OUTSTR  JMP     OSTR0

****************************************************************************************
* The rest: the display and keypad routines inside the entry points, the commands, the
* user registers and the breakpoint table. The order of the routines here is chosen so
* that most calls between them are short (BSR, BRA); it carries no meaning of its own.
* The internal routines keep only what they say.
****************************************************************************************

* GETNUM: ask for B hex digits at DIGADD (PROMPT), then read them (READN).
GETNUM  PSHB                    ; PROMPT does not keep B; READN follows
        JSR     PROMPT
        PULB
* READN: read B hex digits, each shown at DIGADD as it is typed.
*   Out: X = VALUE = the digits, the last typed lowest (for two digits only VALUE+1
*   counts). Changes A, B, T0, T1 (GETNUM: TPTR too). Stack 6 (GETNUM 7).
READN   STAB    T1
RDN1    BSR     GETKEY
        LDAB    #4
RDN3    ASL     VALUE+1
        ROL     VALUE
        DECB
        BNE     RDN3
        ORAA    VALUE+1         ; the key into the low digit, which is also the one
        STAA    VALUE+1         ; PUTHEX shows
        BSR     PUTHEX
        DEC     T1
        BNE     RDN1
        LDX     VALUE
        RTS

* PUTBYT: show A as two hex digits at DIGADD. Changes A, B, X, T0. Stack 4.
PUTBYT  STAA    T0
        LSRA
        LSRA
        LSRA
        LSRA
        BSR     PUTHEX
        LDAA    T0              ; the low digit: on into PUTHEX
* PUTHEX: show the low four bits of A as a hex digit at DIGADD. Changes A, B, X.
*   Stack 2.
PUTHEX  ANDA    #$0F
        LDX     #HEXPAT
PUTH1   DECA
        BMI     PUTH2
        INX
        BRA     PUTH1
PUTH2   LDAA    0,X             ; the pattern: on into PUTCH
* PUTCH: write pattern A to the digit whose decimal-point latch DIGADD points at, then
*   point DIGADD at the next digit on the right. Keeps A. Changes B, X. Stack 2.
* The latches of a digit are xxx8-xxxF, segment n at xxx8+n, and each keeps bit 0 of
* what is written. A turns through C so that the bit for each latch comes to bit 0 in
* turn, from the point down to segment g; after nine turns A and C are as they were.
PUTCH   LDX     DIGADD
        LDAB    #8
        ROLA
PUTC1   ROLA
        STAA    0,X
        DEX
        DECB
        BNE     PUTC1
        LDAB    DIGADD+1        ; the next digit's point is $10 lower
        SUBB    #$10
        STAB    DIGADD+1
        RTS

* HEXPAT: the segment patterns of the hex digits.
HEXPAT  FCB     $7E,$30,$6D,$79,$33,$5B,$5F,$70 ; 0-7
        FCB     $7F,$7B,$77,$1F,$4E,$3D,$4F,$47 ; 8-F


* SHOWEX: show X and the byte there ("AAAA OO"), from the left, and turn EXAM on, so
* that FWD, BACK and CHAN work on this address. EXAM, FWD, BACK and SS end here.
SHOWEX  STX     ADDR
        LDAA    #MEXAM
        STAA    MODE
SHOWE1  BSR     SHOWAD
        LDX     ADDR
        LDAB    #1              ; and on into PUTBYS

* PUTBYS: show B bytes from X as hex at DIGADD. Changes A, B, X, T0, T1, TPTR.
*   Stack 6.
PUTBYS  STAB    T1
PUTBS1  LDAA    0,X
        INX
        STX     TPTR
        BSR     PUTBYT
        LDX     TPTR
        DEC     T1
        BNE     PUTBS1
        RTS
* ENTBYT: show ADDR, ask for two digits ("AAAA --") and store them at ADDR (STORE
*   follows). Stack 10.
ENTBYT  BSR     SHOWAD
        LDAB    #2
* STORE: ask for B digits (2 or 4) at DIGADD and store the one or two bytes at ADDR.
*   Out: X = ADDR, plus 1 after two bytes. Stack 10.
STORE   PSHB
        BSR     GETNUM
        PULB
        LDX     ADDR
        CMPB    #2
        BEQ     STO1
        LDAA    VALUE           ; a 16-bit value: high byte first
        STAA    0,X
        INX
STO1    LDAA    VALUE+1
        STAA    0,X
        RTS

* LABEL: REDIS1, then PUTSTR.
LABEL   JSR     REDIS1
* PUTSTR: write the patterns from X, one digit each, up to and including the first
*   with bit 7 set. Out: X = TPTR = the byte after it. Changes A, B. Stack 4.
PUTSTR  LDAA    0,X
        INX
        STX     TPTR
        BSR     PUTCH
        LDX     TPTR
        TSTA
        BPL     PUTSTR
        RTS

* SWAPBP: find the entry whose address is A:B and write A:B EOR VALUE there: with
*   A:B = VALUE that frees the entry, with A:B = 0000 (a free one) it takes VALUE.
*   Out: C clear when found, C set when no entry holds A:B. Changes A, B, X.
SWAPBP  LDX     #BRKTAB
SWB1    CMPA    0,X
        BNE     SWB2
        CMPB    1,X
        BEQ     SWB3            ; equal leaves C clear
SWB2    INX
        INX
        INX
        CPX     #BRKEND
        BNE     SWB1
        SEC
        RTS
SWB3    EORA    VALUE
        EORB    VALUE+1
        STAA    0,X
        STAB    1,X
        RTS

* SHOWAD: show ADDR as four hex digits from the left. Stack 6.
SHOWAD  JSR     REDIS1
        LDX     #ADDR
SHOWA1  LDAB    #2
        BRA     PUTBYS

* SHOWLV: show the text at X from the left, then VALUE as four hex digits.
SHOWLV  BSR     LABEL
        LDX     #VALUE
        BRA     SHOWA1
* CHAN: in EXAM, two typed digits go to the address shown, which is then shown again
* (a ROM byte shows unchanged); after a register key, a new value for the register.
CCHAN   LDAA    MODE
        CMPA    #MEXAM
        BNE     CHREG
        BSR     ENTBYT
        BRA     SHOWE1
CHREG   TSTA
        BEQ     CHR1            ; no register either: nothing to do
        BSR     REGLAB          ; the register's name; ADDR = where it is kept
        BSR     STORE
        BRA     SHOWRG
CHR1    RTS

* BR: ask for an address; clear the breakpoint there ("--.AAAA") or set one there
* ("br.AAAA"). When all four are in use: "br.----". 0000 marks a free entry, so no
* breakpoint can be set there (BR 0000 shows "--.0000").
CBR     JSR     GETADR
        LDAA    VALUE           ; set there: the entry becomes free (0000)
        LDAB    VALUE+1
        BSR     SWAPBP
        LDX     #MSGCLR
        BCC     SHOWLV
        CLRA                    ; a free entry takes the address
        CLRB
        BSR     SWAPBP
        LDX     #MSGBR
        BCC     SHOWLV
        BSR     LABEL           ; refused: "br." and on into PROMPT for "----"
        LDAB    #4

* PROMPT: show B minus signs from DIGADD, blank the digits after them, and set DIGADD
*   back to the first minus. Changes A, B, X, T0, TPTR. Stack 4.
PROMPT  STAB    T0
        LDX     DIGADD
        STX     TPTR
        LDAA    #PMINUS
PROM1   DEC     T0
        BPL     PROM2
        CLRA                    ; the minus signs are out: blanks
PROM2   JSR     PUTCH           ; keeps A
        LDAB    DIGADD+1
        CMPB    #DIGEND
        BNE     PROM1
        LDX     TPTR
        STX     DIGADD
        RTS

* BRKALL: A <> 0 plants an SWI at every breakpoint and keeps the byte it covers;
*   A = 0 puts those bytes back. Changes A, B, X, T1, ADDR. Stack 5.
BRKALL  STAA    T1
        LDX     #BRKTAB
BRA1    STX     ADDR
        LDAB    2,X
        LDX     0,X
        BEQ     BRA3            ; a free entry
        LDAA    T1
        BEQ     BRA2
        JSR     PLANT
        LDX     ADDR
        STAA    2,X
        FCB     $8C             ; CPX #: skips the next STAB
BRA2    STAB    0,X
BRA3    LDX     ADDR
        INX
        INX
        INX
        CPX     #BRKEND
        BNE     BRA1
        RTS

* SHOWRG: show user register MODE (1-6) the way its key shows it. Stack 8.
SHOWRG  LDAA    MODE
        CMPA    #5
        BEQ     SHOWCC
        BSR     REGLAB
        LSRB                    ; digits / 2 = bytes
        LDX     ADDR
        JMP     PUTBYS
* REGLAB: show the name of register MODE (1-6) from the left.
*   Out: ADDR = where the register is kept; B = how many digits its value has (2 or
*   4). Stack 6.
REGLAB  LDX     #REGTAB
        LDAB    MODE
RGL1    DECB
        BEQ     RGL3
RGL2    INX                     ; over this entry's address byte and name
        LDAA    0,X
        BPL     RGL2
        INX
        BRA     RGL1
RGL3    LDAA    0,X             ; B is 0: ADDR = 00 : the address byte
        STAB    ADDR
        STAA    ADDR+1
        INX
        JSR     LABEL
        LDAB    #4              ; digits: 2 for the one-byte registers below UX
        LDAA    ADDR+1
        CMPA    #UX
        BCC     RGL4
        LSRB
RGL4    RTS

* For each register key: the address of the register, then its name.
REGTAB  FCB     UA,$77,$0D,$0D,$77+PDP          ; 1 "AccA."
        FCB     UB,$77,$0D,$0D,$1F+PDP          ; 2 "Accb."
        FCB     UPC
MSGPC   FCB     $67,$4E+PDP                     ; 3 "PC."
        FCB     UX,$06,$15+PDP                  ; 4 "In."
        FCB     UCC,$4E,$4E+PDP                 ; 5 "CC." (for CHAN)
        FCB     USP,$5B,$67+PDP                 ; 6 "SP."

* SHOWCC: the flags H I N Z V C as 0 or 1, one under each name. Stack 7.
SHOWCC  JSR     REDIS1
        LDAA    UCC
        SEC                     ; H to bit 7, and a 1 behind C that ends the loop
        ROLA
        ASLA
SHCC1   PSHA                    ; the flags still to show, on the stack
        TSX
        ASL     0,X
        LDAA    #0              ; (LDAA leaves C alone)
        ROLA
        JSR     PUTHEX
        PULA
        CMPA    #$80            ; only the end mark is left
        BNE     SHCC1
        RTS

****************************************************************************************
* Vectors
****************************************************************************************
        ORG     $FFF8
        FDB     $00F7           ; IRQ: the user's jump slot
        FDB     SWIJMP          ; SWI: JMP SWIENT, written by reset
        FDB     $00FD           ; NMI: the user's jump slot
        FDB     RESET

        END
