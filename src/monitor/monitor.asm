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
* it with RTI, and takes the SWI out again when it comes back, by whatever way that is
* (an SWI, a breakpoint, RESET). What it planted is written down in its RAM before the
* first SWI goes in, so that RESET can take it out too.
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
* point touches them. Nor does any entry point touch STATE, BRKTAB or SSADR: what is
* planted stays written down while the program runs, for the SWI that brings it back
* or for RESET.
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
        LDX     #USP+2-BRKTAB   ; no breakpoints, user registers all 0
RES1    CLR     BRKTAB-1,X
        DEX
        BNE     RES1
        LDAA    #USTACK
        STAA    USP+1           ; and the user's stack at 00C4
        LDX     #MSGUP          ; "CPU UP"
        JSR     LABEL

****************************************************************************************
* The command loop. It waits for a key and calls its command with B = the key; every
* command returns here with RTS. RESET and the SWI entry come in with the monitor's
* stack at MSTACK: at CMDCLR, or at CMDLP after a single step, which leaves EXAM on.
****************************************************************************************
CMDCLR  CLR     MODE            ; CHAN has nothing to work on
CMDLP   JSR     GETKEY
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

* FWD: the next address; EXAM stays on.
CFWD    LDX     ADDR
        INX
        JMP     SHOWEX

****************************************************************************************
* The software interrupt: every SWI comes here through 00F4. It may be the program's
* own, a breakpoint, or one that a single step planted.
****************************************************************************************
SWIENT  LDX     #-7             ; take the frame off the user's stack: X counts up from
SWI1    PULA                    ; -7 to 0, and UREGS+7,X wraps round to UREGS ... UREGS+6
        STAA    UREGS+7,X
        INX
        BNE     SWI1
        STS     USP             ; the user's SP as it was before the SWI
        LDS     #MSTACK
        LDX     UPC
        DEX
        STX     VALUE           ; the address of the SWI
        LDAB    0,X             ; what brought it here: SWI, or an opcode that acts as one
        PSHB
        BSR     UNPLNT          ; A = what was planted
        PULB
        LDX     VALUE
        ASRA                    ; C = STSTEP; STCONT stays in bit 7
        BCS     SWI2            ; a step stops wherever an SWI came from
        CMPB    0,X
        BEQ     SWI3            ; not one UNPLNT took out: the program's own
SWI2    STX     UPC             ; one of ours: the program stands at it
        TSTA
        BMI     GO1             ; the step off a breakpoint is done: go on
        BNE     SWI3            ; A is 1 after a breakpoint, 0 after a step
        JSR     SHOWEX          ; a single step: "AAAA OO", and EXAM stays on there
        BRA     CMDLP
SWI3    LDX     #MSGPC          ; "PC.AAAA"
        JSR     SHOWLV
        BRA     CMDCLR

* UNPLNT: put back the bytes under whatever STATE says is planted (PUTBK: only where
*   an SWI still is). The step's two places may be one: both keep the byte from before.
*   Out: STATE = 0; A = what STATE was. Stack 8.
UNPLNT  LDAA    STATE
        PSHA
        LSRA                    ; STSTEP
        BCC     UNP1
        LDX     SSADR2
        LDAB    SSOP2
        BSR     PUTBK
        LDX     SSADR
        LDAB    SSOP
        BSR     PUTBK
UNP1    LSRA                    ; STBRK
        BCC     UNP2
        CLRA
        JSR     BRKALL
UNP2    CLR     STATE
        PULA
        RTS

* PUTBK: put B back at X, but only over an SWI. A place the program has written to
*   since the SWI went in keeps what the program wrote, and a record that RESET finds
*   spoilt cannot write over anything but an SWI. Keeps A, B, X. Stack 3.
PUTBK   PSHB
        LDAB    0,X
        CMPB    #OPSWI
        PULB                    ; PULB leaves the flags alone
        BNE     PUTBK1
        STAB    0,X
PUTBK1  RTS

CMDTAB  FDB     CRTI            ; 7 RTI
        FDB     CSS             ; 8 SS
        FDB     CBR             ; 9 BR
        FDB     CAUTO           ; A AUTO
        FDB     CBACK           ; B BACK
        FDB     CCHAN           ; C CHAN
        FDB     CDO             ; D DO
        FDB     CEXAM           ; E EXAM
        FDB     CFWD            ; F FWD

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
* RTI: run the user program from its saved registers, with the breakpoints planted. The
* program starts at once, untouched, unless an SWI now stands where it starts: then a
* breakpoint is there (or its own SWI), so the breakpoints come out again and its first
* instruction runs as a single step; the breakpoints go in after it (GO1), so that a
* program standing on a breakpoint goes on instead of stopping at once.
CRTI    BSR     PLBRK
        LDX     UPC
        LDAA    0,X
        CMPA    #OPSWI
        BNE     RESUME
        BSR     UNPLNT
        LDAA    #STCONT
        STAA    STATE
* SS: run one instruction of the user program, then show "AAAA OO". When neither place
* can take an SWI (the program stands in ROM), nothing stops it: it runs on. The bytes
* under both places are written down (NEXTPC, here) and STATE says so before the first
* SWI goes in, so that RESET finds every SWI written down.
CSS     BSR     NEXTPC          ; SSADR and SSADR2: where it may go; SSOP2
        LDX     SSADR
        LDAA    0,X
        STAA    SSOP
        INC     STATE           ; STSTEP (STATE was 0 or STCONT)
        LDAA    #OPSWI
        STAA    0,X
        LDX     SSADR2
        STAA    0,X
        BRA     RESUME
GO1     BSR     PLBRK           ; the step off a breakpoint is done: run on
* RESUME: load the user registers and continue at UPC, on the user's stack.
RESUME  LDS     USP
        LDX     #7
RES3    LDAA    UREGS-1,X       ; PCL first, CC last, as an SWI leaves them
        PSHA
        DEX
        BNE     RES3
        RTI

* PLBRK: plant the breakpoints; STATE says so first. Stack 5.
PLBRK   LDAA    #STBRK
        STAA    STATE
        JMP     BRKALL

* NEXTPC: where can the instruction at UPC go next?
*   Out: SSADR = the next instruction in line; SSADR2 = where it may jump to, or SSADR
*   again when it does not jump; SSOP2 = the byte at SSADR2. A JSR or BSR into ROM can
*   only stop at SSADR, its return address: the step goes over the call. OUTSTR and
*   OUTSTO return after the patterns that follow the call, so for a call of either
*   SSADR is the byte after the first pattern with bit 7 set: no SWI goes among the
*   patterns. After JMP, RTS and RTI the SWI at SSADR is never reached. Changes A, B,
*   X. Stack 2.
NEXTPC  LDX     UPC
        LDAA    0,X             ; A: the opcode, all through
        TAB
* Its length: 00-1F and 30-5F one byte, 20-2F two; from 60 on three for 7x Bx Fx
* and for 8C 8E CE (CPX LDS LDX immediate), two for the rest.
        CMPB    #$60
        BCC     NPH
        ANDB    #$F0
        CMPB    #$20
        BEQ     NP2
        BRA     NP1
NPH     COMB                    ; bits 4 and 5 both set, or $8C under mask $BD
        BITB    #$30
        BEQ     NP3
        ANDB    #$BD
        CMPB    #$31
        BNE     NP2
NP3     INX
NP2     INX
NP1     INX
        STX     SSADR           ; and, unless it jumps, SSADR2 too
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
        INX                     ; X = SSADR; INX leaves N alone
        INX
        BPL     NPADD
NPSUB   DEX
        INCA
        BNE     NPSUB
        BRA     NPSET
NPRET   LDX     USP
        BITA    #2
        BEQ     NPRTS
        LDX     6,X             ; RTI: the PC in the frame on the user's stack
        BRA     NPSET
NPJMP   LDX     UPC
        BITA    #$10
        BEQ     NPIDX
NPRTS   LDX     1,X             ; extended: the address after the opcode; RTS: the
        BRA     NPSET           ; return address on the user's stack
NPIDX   LDAA    1,X             ; indexed: the user's X plus the offset
        LDX     UX
NPADD   TSTA
        BEQ     NPSET
NPADD1  INX
        DECA
        BNE     NPADD1
        BRA     NPSET           ; (after OUTSTO)
NPSTR   LDX     SSADR           ; over the patterns, up to the one with bit 7 set
NPSTR1  LDAA    0,X
        INX                     ; INX leaves N alone
        BPL     NPSTR1
        STX     SSADR
        RTS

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
OUTSTO  JSR     REDIS           ; and on into OUTSTR: its patterns follow the JSR OUTSTO
OSTR0   JSR     SAVE
        TSX                     ; the return address is the first pattern
        LDX     0,X
        JSR     PUTSTR
        INS                     ; the byte after the last one is where to return
        INS
        LDAA    TPTR+1
        PSHA
        LDAA    TPTR
        PSHA
        JMP     RESTOR

* NEXTPC, its end: X = where the instruction may jump to.
NPSET   STX     SSADR2
        LDAA    0,X
        STAA    SSOP2
        CPX     #OUTSTR         ; from RAM only a JSR gets to these two
        BEQ     NPSTR
        CPX     #OUTSTO
        BEQ     NPSTR
        RTS

* BACK: the previous address; EXAM stays on.
CBACK   LDX     ADDR
        DEX
        JMP     SHOWEX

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
        BCS     ENC5
        SUBA    #3
        BCC     ENC3
        CLRA                    ; only C006 bit 5 counts below 0: key 0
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

MSGCLR  FCB     PMINUS,PMINUS+PDP               ; --.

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

MSGBR   FCB     $1F,$05+PDP                     ; br.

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

* Texts, as segment patterns. A text ends with the first pattern that has the decimal
* point; one that must not show a point ends with a lone PDP, which falls after the
* sixth digit, where no latch takes it.
MSGUP   FCB     $4E,$67,$3E,PBLANK,$3E,$67,PDP  ; CPU UP

****************************************************************************************
* OUTSTR (FE52), whose body OSTR0 lies after OUTSTO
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
        BSR     PROMPT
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
        LDX     #HEXPAT-1
PUTH1   INX
        DECA
        BPL     PUTH1
        LDAA    0,X             ; the pattern: on into PUTCH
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
PROM2   BSR     PUTCH           ; keeps A
        LDAB    DIGADD+1
        CMPB    #DIGEND
        BNE     PROM1
        LDX     TPTR
        STX     DIGADD
        RTS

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
        BSR     PUTHEX
        PULA
        CMPA    #$80            ; only the end mark is left
        BNE     SHCC1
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
SWBEND  RTS

* SHOWLV: show the text at X from the left, then VALUE as four hex digits.
SHOWLV  BSR     LABEL
        LDX     #VALUE
        BRA     SHOWA1

* CHAN: in EXAM, two typed digits go to the address shown, which is then shown again
* (a ROM byte shows unchanged); after a register key, a new value for the register.
CCHAN   LDAA    MODE
        BEQ     SWBEND          ; nothing to work on
        CMPA    #MEXAM
        BNE     CHREG
        BSR     ENTBYT
        BRA     SHOWE1
CHREG   BSR     REGLAB          ; the register's name; ADDR = where it is kept
        BSR     STORE
        BRA     SHOWRG

* SHOWAD: show ADDR as four hex digits from the left. Stack 6.
SHOWAD  JSR     REDIS1
        LDX     #ADDR
SHOWA1  LDAB    #2
        BRA     PUTBYS

* SHOWRG: show user register MODE (1-6) the way its key shows it. Stack 8.
SHOWRG  LDAA    MODE
        CMPA    #5
        BEQ     SHOWCC
        BSR     REGLAB
        LSRB                    ; digits / 2 = bytes
        LDX     ADDR
        BRA     PUTBYS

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
        BSR     LABEL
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
        JSR     PUTBYT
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
        JSR     GETNUM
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

* BRKALL: A <> 0 plants an SWI at every breakpoint, the byte it covers written down
*   first; A = 0 puts those bytes back (PUTBK). Changes A, B, X, T1, ADDR. Stack 5.
BRKALL  STAA    T1
        LDX     #BRKTAB
BRA1    STX     ADDR
        LDAB    2,X
        LDX     0,X
        BEQ     BRA3            ; a free entry
        LDAA    T1
        BNE     BRA2
        JSR     PUTBK
        BRA     BRA3
BRA2    LDAA    0,X
        LDX     ADDR
        STAA    2,X
        LDX     0,X
        LDAA    #OPSWI
        STAA    0,X
BRA3    LDX     ADDR
        INX
        INX
        INX
        CPX     #BRKEND
        BNE     BRA1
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
